/*
 * Paints a busy indicator: kSpokes spokes around the widget's centre, with the head spoke opaque
 * and the others fading behind it. A timer that runs only while the widget is shown moves the head
 * one spoke about 15 times a second and repaints.
 */
#include "platform/ui/BusyWheel.h"

#include <QPainter>
#include <QTimer>

namespace platform::detail {

BusyWheel::BusyWheel(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
  // In integer arithmetic this is 66 ms.
  timer_->setInterval(1000 / 15);
  connect(timer_, &QTimer::timeout, this, [this] {
    head_ = (head_ + 1) % kSpokes;
    update();
  });
}

void BusyWheel::showEvent(QShowEvent*) { timer_->start(); }

void BusyWheel::hideEvent(QHideEvent*) { timer_->stop(); }

void BusyWheel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal radius = qMin(width(), height()) / 2.0;
  QPen pen(Qt::SolidPattern, qMax(1.5, radius / 6), Qt::SolidLine, Qt::RoundCap);
  // Pulling outer in by half the pen width keeps the round caps inside the widget.
  const qreal outer = radius - pen.widthF() / 2, inner = radius / 2;
  QColor color = palette().color(QPalette::WindowText);
  painter.translate(width() / 2.0, height() / 2.0);
  for (int spoke = 0; spoke < kSpokes; ++spoke) {
    // Spokes fade behind the head, so the wheel seems to turn.
    const int behind = (head_ - spoke + kSpokes) % kSpokes;
    // The head has alpha 1.0. With 12 spokes, the spoke just ahead of the head is 11 behind and
    // gets 1 − 0.8·11/12 ≈ 0.27.
    color.setAlphaF(1.0 - 0.8 * behind / kSpokes);
    pen.setColor(color);
    painter.setPen(pen);
    painter.drawLine(QPointF(0, -inner), QPointF(0, -outer));
    painter.rotate(360.0 / kSpokes);
  }
}

}  // namespace platform::detail
