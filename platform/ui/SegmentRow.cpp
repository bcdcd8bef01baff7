/*
 * Lays out checkable buttons in an exclusive QButtonGroup whose ids equal their indices, so clicks
 * come out as segmentClicked with the index. SetSegments rebuilds the buttons only when the list
 * changed, and SetSelected checks one button or clears the check.
 */
#include "platform/ui/SegmentRow.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace platform::detail {

SegmentRow::SegmentRow(QWidget* parent) : QWidget(parent), group_(new QButtonGroup(this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  connect(group_, &QButtonGroup::idClicked, this, &SegmentRow::segmentClicked);
}

void SegmentRow::SetSegments(std::vector<Item> items) {
  // Identical items skip the rebuild, so the checked button survives repeated equal updates.
  if (items == items_) return;
  items_ = std::move(items);
  // Deleting each button also drops it from the group and the layout, so the new ids start again
  // at 0.
  for (QAbstractButton* button : group_->buttons()) delete button;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    auto* button = new QPushButton(items_[i].caption, this);
    button->setCheckable(true);
    // The Ignored policy lets the layout share the width among segments whatever their captions; a
    // positive width fixes a segment's size.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    if (items_[i].width > 0) button->setFixedWidth(items_[i].width);
    group_->addButton(button, static_cast<int>(i));
    layout()->addWidget(button);
  }
}

void SegmentRow::SetSelected(int index) {
  if (QAbstractButton* button = group_->button(index)) {
    button->setChecked(true);
  } else if (QAbstractButton* checked = group_->checkedButton()) {
    // An exclusive group never unchecks its last checked button by itself.
    group_->setExclusive(false);
    checked->setChecked(false);
    group_->setExclusive(true);
  }
}

}  // namespace platform::detail
