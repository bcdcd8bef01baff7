/*
 * Holds the application's one file type and the list of all file types. _InitProperties must run
 * first, because it makes the list that _Initialize later adds the type to.
 */
#include "app/FileTypes.h"

namespace tonloom7::FileTypes {

using platform::Ref;

Ref<platform::FileType> pUntitled;
Ref<platform::Array<platform::FileType>> pAllFileTypes;

void _InitProperties() {
  pUntitled = nullptr;
  pAllFileTypes = platform::New<platform::Array<platform::FileType>>();
}

Ref<platform::FileType> Untitled() { return pUntitled; }

void _Initialize() {
  pUntitled = platform::New<platform::FileType>();
  pUntitled->Name = "text";
  pUntitled->Extensions = "";
  pUntitled->_MacType("TEXT");
  pUntitled->_MacCreator("D*id");
  pUntitled->MIMEType = "";
  pUntitled->Imported = true;
  pUntitled->ConformsTo = "";
  // This relies on _InitProperties having run, since pAllFileTypes is still nil before it.
  pAllFileTypes->Add(pUntitled);

  // Converting the type to its name registers it; the name itself is not needed.
  Ref<platform::FileType> type = Untitled();
  if (!type) throw platform::NilObjectException("the file type text was not made");
  type->Operator_Convert();
}

}  // namespace tonloom7::FileTypes
