#include "trayWarningIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QIcon trayWarningIcon(const QString &logo)
{
  constexpr int side = 64;
  QPixmap pixmap = QIcon(logo).pixmap(side, side);
  if (pixmap.isNull()) {
    pixmap = QPixmap(side, side);
    pixmap.fill(Qt::transparent);
  }
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // A triangle over half of the icon stays readable at the tray's 16 to 24 pixels.
  const qreal w = pixmap.width();
  const qreal h = pixmap.height();
  QPainterPath triangle;
  triangle.moveTo(w * 0.70, h * 0.36);
  triangle.lineTo(w * 0.98, h * 0.96);
  triangle.lineTo(w * 0.42, h * 0.96);
  triangle.closeSubpath();
  painter.setPen(QPen(Qt::white, w * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(QColor(0xf0, 0xa0, 0x00));
  painter.drawPath(triangle);
  painter.setPen(QPen(Qt::black, w * 0.07, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(w * 0.70, h * 0.55), QPointF(w * 0.70, h * 0.76));
  painter.drawPoint(QPointF(w * 0.70, h * 0.87));
  painter.end();
  return QIcon(pixmap);
}
