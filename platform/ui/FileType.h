#pragma once
// FileType: a kind of document the application declares, registered with the
// platform when it is first converted to its name. The registry is locked:
// any thread may register and list. A type's fields are plain: set them
// before other threads read them.

#include <string>
#include <vector>

#include "platform/runtime/Object.h"

namespace platform {

class FileType : public Object {
 public:
  std::string Name;
  std::string Extensions;
  std::string MIMEType;
  bool Imported = false;
  std::string ConformsTo;
  std::string UTI;

  void _MacType(const std::string& code) { macType_ = code; }
  void _MacCreator(const std::string& code) { macCreator_ = code; }
  const std::string& MacType() const { return macType_; }
  const std::string& MacCreator() const { return macCreator_; }

  // Registers the type once and gives its Name.
  std::string Operator_Convert();
  bool IsRegistered() const;

  // Every registered type, in registration order.
  static std::vector<Ref<FileType>> Registered();

 private:
  std::string macType_;
  std::string macCreator_;
};

}  // namespace platform
