/*
 * Implements the segmented button: its segment list, its selection, its two style fields and its
 * property table. The selection lives in an atomic so that any thread may set it, and the widget
 * is brought up to date by Sync on the main thread. Every other change runs on the main thread and
 * calls Sync. Sync then rebuilds the row widget's items from the segments and shows the stored
 * selection.
 */
#include "platform/ui/Controls.h"

#include <string>

#include "platform/runtime/MainThread.h"
#include "platform/ui/PropertyFields.h"
#include "platform/ui/SegmentRow.h"

namespace platform {

std::int64_t DesktopSegmentedButton::SelectedSegmentIndex() const { return selected_.load(); }

void DesktopSegmentedButton::SelectedSegmentIndex(std::int64_t index) {
  // With no segments only -1 passes; with three, -1 to 2 do.
  if (index < -1 || index >= SegmentCount())
    throw OutOfBoundsException("segment index " + std::to_string(index) + " is outside -1 to " +
                               std::to_string(SegmentCount() - 1));
  // The index is stored before Sync is posted, so a Sync that runs later reads the newest value.
  selected_.store(index);
  // The widget shows it on the main thread: at once there, or at the event
  // loop's next turn when the index was set from another thread.
  if (IsMainThread())
    Sync();
  else
    PostToMainThread([self = Ref<DesktopSegmentedButton>(this)] { self->Sync(); });
}

void DesktopSegmentedButton::SelectionStyle(std::int64_t style) {
  RequireMainThread("DesktopSegmentedButton.SelectionStyle");
  selectionStyle_ = style;
}

void DesktopSegmentedButton::MacButtonStyle(std::int64_t style) {
  RequireMainThread("DesktopSegmentedButton.MacButtonStyle");
  macButtonStyle_ = style;
}

void DesktopSegmentedButton::AddSegment(const Ref<Segment>& segment) {
  RequireMainThread("DesktopSegmentedButton.AddSegment");
  // A nil segment is rejected before the list changes.
  if (!segment) throw NilObjectException("a nil Segment was added");
  segments_.push_back(segment);
  Sync();
}

Ref<Segment> DesktopSegmentedButton::SegmentAt(std::int64_t index) const {
  if (index < 0 || index >= SegmentCount())
    throw OutOfBoundsException("segment " + std::to_string(index) + " is outside 0 to " +
                               std::to_string(SegmentCount() - 1));
  return segments_[static_cast<std::size_t>(index)];
}

void DesktopSegmentedButton::ResizeSegmentsToFit() {
  RequireMainThread("DesktopSegmentedButton.ResizeSegmentsToFit");
  const auto count = SegmentCount();
  if (count == 0) return;
  // Equal shares; the first segments take the pixels left over.
  for (std::int64_t i = 0; i < count; ++i)
    segments_[static_cast<std::size_t>(i)]->Width = width_ / count + (i < width_ % count ? 1 : 0);
  Sync();
}

bool DesktopSegmentedButton::HasEventHandler(const std::string& event) const {
  // True only for "Opening", and only while it has a handler bound.
  return event == Opening.Name() && Opening.IsBound();
}

void DesktopSegmentedButton::RaiseOpening() { Opening.Raise(Ref<DesktopSegmentedButton>(this)); }

QWidget* DesktopSegmentedButton::MakeWidget(QWidget* parent) {
  auto* row = new detail::SegmentRow(parent);
  QObject::connect(row, &detail::SegmentRow::segmentClicked,
                   [this](int index) { selected_.store(index); });
  return row;
}

void DesktopSegmentedButton::Sync() {
  DesktopUIControl::Sync();
  if (!widget_) return;
  std::vector<detail::SegmentRow::Item> items;
  for (const auto& segment : segments_)
    items.push_back({QString::fromStdString(segment->Caption), static_cast<int>(segment->Width)});
  auto* row = static_cast<detail::SegmentRow*>(widget_);
  row->SetSegments(std::move(items));
  // The selection is applied after the segments, so the row already holds them when the index is
  // set.
  row->SetSelected(static_cast<int>(selected_.load()));
}

const PropertyTable* DesktopSegmentedButton::DeclaredProperties() const {
  // Built once on first use: the common table plus the two style fields, and a write to either
  // runs Sync.
  static const PropertyTable table = [] {
    using S = DesktopSegmentedButton;
    using detail::Field;
    PropertyTable t = CommonProperties();
    t.push_back(Field("MacButtonStyle", &S::macButtonStyle_, &S::Sync));
    t.push_back(Field("SelectionStyle", &S::selectionStyle_, &S::Sync));
    return t;
  }();
  return &table;
}

}  // namespace platform
