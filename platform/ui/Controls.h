#pragma once
// The window's controls: push buttons, the busy wheel and the segmented button.
// Every setter of a visible property runs on the main thread only and raises
// ThreadAccessingUIException elsewhere; so do Constructor and the calls that
// change the segments. The getters read fields only the main thread writes:
// off it they are safe only while nothing sets. Events are raised on the main
// thread. The segmented button's selection is the one exception (below).
// Nothing here checks for a stop of a calling run.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/runtime/PropertySet.h"

class QWidget;

namespace platform {

class DesktopWindow;

class DesktopUIControl : public Object {
 public:
  ~DesktopUIControl() override;

  // Makes the control's widget inside the window it was made for.
  void Constructor();

  bool Enabled() const { return enabled_; }
  void Enabled(bool enabled);
  bool Visible() const { return visible_; }
  void Visible(bool visible);

  std::int64_t Left() const { return left_; }
  std::int64_t Top() const { return top_; }
  std::int64_t Width() const { return width_; }
  std::int64_t Height() const { return height_; }

  const std::string& Name() const { return name_; }
  const StoredProperties& Stored() const { return stored_; }
  const PropertyTable* DeclaredProperties() const override;

  // The widget, for the window that holds the control and for tests.
  QWidget* Widget() const { return widget_; }

  // Set by DesktopWindow::__New: the window the control is made for.
  void _SetOwner(DesktopWindow* window) { owner_ = window; }

 protected:
  virtual QWidget* MakeWidget(QWidget* parent) = 0;
  // Applies every property to the widget; called after each change. Does
  // nothing before the widget exists.
  virtual void Sync();
  // Raises the control's Opening event, for controls that have one; the
  // window calls it as it opens.
  virtual void RaiseOpening() {}
  // The table of the properties that every control declares; subclasses
  // extend it.
  static PropertyTable CommonProperties();

  DesktopWindow* owner_ = nullptr;
  QWidget* widget_ = nullptr;
  StoredProperties stored_;
  std::string name_;
  bool enabled_ = true;
  bool visible_ = true;
  std::int64_t left_ = 0, top_ = 0, width_ = 80, height_ = 22;

 private:
  friend class DesktopWindow;  // places the widget in its content area
};

class RectControl : public DesktopUIControl {};

class PushButton : public RectControl {
 public:
  Event<Ref<PushButton>> Action{"Action"};  // raised on a click of an enabled button

  const std::string& Caption() const { return caption_; }
  void Caption(const std::string& caption);

  bool HasEventHandler(const std::string& event) const override;
  const PropertyTable* DeclaredProperties() const override;

 protected:
  QWidget* MakeWidget(QWidget* parent) override;
  void Sync() override;

 private:
  std::string caption_;
};

// A busy wheel that turns while it is shown.
class ProgressWheel : public RectControl {
 public:
  const PropertyTable* DeclaredProperties() const override;

 protected:
  QWidget* MakeWidget(QWidget* parent) override;
};

class Segment : public Object {
 public:
  std::string Caption;
  std::int64_t Width = 0;
};

class DesktopSegmentedButton : public DesktopUIControl {
 public:
  Event<Ref<DesktopSegmentedButton>> Opening{"Opening"};  // raised as the window opens

  // -1 when none is selected. Any thread may read or set it; the widget
  // follows on the main thread. An index outside -1 to SegmentCount() - 1
  // raises OutOfBoundsException.
  std::int64_t SelectedSegmentIndex() const;
  void SelectedSegmentIndex(std::int64_t index);

  std::int64_t SelectionStyle() const { return selectionStyle_; }
  void SelectionStyle(std::int64_t style);
  std::int64_t MacButtonStyle() const { return macButtonStyle_; }
  void MacButtonStyle(std::int64_t style);

  void AddSegment(const Ref<Segment>& segment);
  std::int64_t SegmentCount() const { return static_cast<std::int64_t>(segments_.size()); }
  Ref<Segment> SegmentAt(std::int64_t index) const;
  // Shares the control's width among the segments.
  void ResizeSegmentsToFit();

  bool HasEventHandler(const std::string& event) const override;
  const PropertyTable* DeclaredProperties() const override;

 protected:
  QWidget* MakeWidget(QWidget* parent) override;
  void Sync() override;
  void RaiseOpening() override;

 private:
  std::vector<Ref<Segment>> segments_;
  std::atomic<std::int64_t> selected_{-1};  // read and set from any thread
  std::int64_t selectionStyle_ = 0;
  std::int64_t macButtonStyle_ = 0;
};

}  // namespace platform
