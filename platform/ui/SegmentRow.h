#pragma once
// The segmented button's widget: a row of checkable buttons of which at most
// one is checked. A Qt widget: the main thread only.

#include <QString>
#include <QWidget>
#include <vector>

class QButtonGroup;

namespace platform::detail {

class SegmentRow : public QWidget {
  Q_OBJECT

 public:
  struct Item {
    QString caption;
    int width;  // 0 shares the room left with the other such segments
    friend bool operator==(const Item&, const Item&) = default;
  };

  explicit SegmentRow(QWidget* parent);

  // Rebuilds the buttons when the segments differ from those shown.
  void SetSegments(std::vector<Item> items);
  // Checks the button at index; -1 checks none.
  void SetSelected(int index);

 signals:
  void segmentClicked(int index);

 private:
  QButtonGroup* group_;
  std::vector<Item> items_;
};

}  // namespace platform::detail
