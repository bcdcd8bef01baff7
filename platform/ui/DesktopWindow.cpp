#include "platform/ui/DesktopWindow.h"

#include <QLayout>
#include <QMainWindow>
#include <algorithm>

#include "platform/runtime/MainThread.h"
#include "platform/runtime/Unhandled.h"
#include "platform/threads/Thread.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DesktopApplication.h"
#include "platform/ui/MenuBarView.h"
#include "platform/ui/PropertyFields.h"
#include "platform/ui/WindowFrame.h"

namespace platform {

DesktopWindow::DesktopWindow() = default;

DesktopWindow::~DesktopWindow() {
  for (const auto& [name, member] : members_)
    if (auto* control = dynamic_cast<DesktopUIControl*>(member.get())) control->owner_ = nullptr;
  if (!window_) return;
  static_cast<detail::WindowFrame*>(window_)->onClose = nullptr;
  // The last reference may go inside the frame's own close event, or on
  // another thread: the frame goes at the event loop's next turn.
  window_->deleteLater();
}

void DesktopWindow::Constructor() {
  RequireMainThread("DesktopWindow.Constructor");
  if (window_) return;
  auto* frame = new detail::WindowFrame;
  frame->onClose = [this] { Closed(); };
  content_ = new detail::ContentArea(frame);
  frame->setCentralWidget(content_);
  window_ = frame;
  Ref<DesktopApplication> app = _GetAppObject();
  if (app) detail::InstallMenuBar(*frame, app->MenuBar());
  for (const auto& [name, member] : members_)
    if (auto* control = dynamic_cast<DesktopUIControl*>(member.get())) Place(*control);
  Sync();

  CreateControls();
  Layout();
  // By index, with a reference held: a handler may add or replace members.
  for (std::size_t i = 0; i < members_.size(); ++i) {
    Ref<Object> member = members_[i].second;
    if (auto* control = dynamic_cast<DesktopUIControl*>(member.get()))
      RunReportingExceptions([control] { control->RaiseOpening(); });
  }
  open_ = true;
  if (app) app->_WindowOpened(Ref<DesktopWindow>(this));
  Sync();
}

void DesktopWindow::Show() {
  RequireMainThread("DesktopWindow.Show");
  visible_ = true;
  if (!window_) return;
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void DesktopWindow::Close() {
  RequireMainThread("DesktopWindow.Close");
  Ref<DesktopWindow> keep(this);  // closing lets the application's reference go
  if (window_) window_->close();   // its close event runs Closed
  Closed();                        // for a window whose frame sent none
}

void DesktopWindow::Closed() {
  if (!open_) return;
  open_ = false;
  Ref<DesktopWindow> keep(this);
  for (const auto& [name, member] : members_)
    if (auto* thread = dynamic_cast<Thread*>(member.get())) thread->Stop();
  if (Ref<DesktopApplication> app = _GetAppObject()) app->_WindowClosed(this);
}

void DesktopWindow::_AddControl(const std::string& name, const Ref<Object>& member) {
  RequireMainThread("DesktopWindow._AddControl");
  auto it = std::find_if(members_.begin(), members_.end(),
                         [&](const auto& entry) { return entry.first == name; });
  if (it != members_.end())
    it->second = member;
  else
    members_.emplace_back(name, member);
  if (auto* control = dynamic_cast<DesktopUIControl*>(member.get())) {
    control->owner_ = this;
    Place(*control);
  }
}

// The table is written only on the main thread while the window is built,
// before any other thread can ask, so reading it takes no lock.
Ref<Object> DesktopWindow::_ControlByName(const std::string& name) const {
  for (const auto& [memberName, member] : members_)
    if (memberName == name) return member;
  return nullptr;
}

std::vector<std::string> DesktopWindow::MemberNames() const {
  std::vector<std::string> names;
  for (const auto& entry : members_) names.push_back(entry.first);
  return names;
}

void DesktopWindow::BackgroundColor(const Ref<ColorGroup>& color) {
  RequireMainThread("DesktopWindow.BackgroundColor");
  background_ = color;
  Sync();
}

void DesktopWindow::Place(DesktopUIControl& control) {
  if (!content_ || !control.widget_ || control.widget_->parentWidget() == content_) return;
  control.widget_->setParent(content_);
  control.Sync();
}

void DesktopWindow::Sync() {
  if (!window_) return;
  RequireMainThread("Setting a window's property");
  window_->setWindowTitle(QString::fromStdString(title_));

  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (hasClose_) flags |= Qt::WindowCloseButtonHint;
  if (hasMinimize_) flags |= Qt::WindowMinimizeButtonHint;
  if (hasMaximize_) flags |= Qt::WindowMaximizeButtonHint;
  if (window_->windowFlags() != flags) {
    const bool shown = window_->isVisible();
    window_->setWindowFlags(flags);  // which hides the window
    if (shown) window_->show();
  }

  // The frame fits around the content area: exactly when the window is not
  // resizeable, within the content's limits when it is.
  auto* content = static_cast<detail::ContentArea*>(content_);
  const QSize size(static_cast<int>(width_), static_cast<int>(height_));
  content->hint = size;
  if (resizeable_) {
    content->setMinimumSize(static_cast<int>(minWidth_), static_cast<int>(minHeight_));
    content->setMaximumSize(static_cast<int>(maxWidth_), static_cast<int>(maxHeight_));
    window_->layout()->setSizeConstraint(QLayout::SetMinAndMaxSize);
    content->updateGeometry();
    window_->resize(window_->sizeHint());
  } else {
    content->setFixedSize(size);
    window_->layout()->setSizeConstraint(QLayout::SetFixedSize);
  }

  // A window shows the colour it was given. HasBackgroundColor is only
  // stored: a window's code gives its colour before its property set turns
  // the flag off, and still means the colour it gave.
  content->setAutoFillBackground(static_cast<bool>(background_));
  if (background_) {
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, QColor(background_->Red(), background_->Green(),
                                              background_->Blue(), 255 - background_->Alpha()));
    content->setPalette(palette);
  }

  if (open_) window_->setVisible(visible_);
}

const PropertyTable* DesktopWindow::DeclaredProperties() const {
  static const PropertyTable table = [] {
    using W = DesktopWindow;
    using detail::Field;
    using detail::Kept;
    const auto sync = &W::Sync;
    return PropertyTable{
        Field("Width", &W::width_, sync),
        Field("Height", &W::height_, sync),
        Field("MinimumWidth", &W::minWidth_, sync),
        Field("MinimumHeight", &W::minHeight_, sync),
        Field("MaximumWidth", &W::maxWidth_, sync),
        Field("MaximumHeight", &W::maxHeight_, sync),
        Kept("Type", PropertyType::Integer, &W::stored_),
        Field("Title", &W::title_, sync),
        Field("HasCloseButton", &W::hasClose_, sync),
        Field("HasMaximizeButton", &W::hasMaximize_, sync),
        Field("HasMinimizeButton", &W::hasMinimize_, sync),
        Kept("HasFullScreenButton", PropertyType::Boolean, &W::stored_),
        Field("Resizeable", &W::resizeable_, sync),
        Kept("FullScreen", PropertyType::Boolean, &W::stored_),
        // Where the window first appears is left to the desktop's window manager.
        Kept("DefaultLocation", PropertyType::Integer, &W::stored_),
        Field("Visible", &W::visible_, sync),
        Kept("HasBackgroundColor", PropertyType::Boolean, &W::stored_),
    };
  }();
  return &table;
}

}  // namespace platform
