/*
 * Paints the program icon in code, once for each of five sizes, so that a small icon need not be
 * scaled down from a large one.
 */
#include "iconeprograma.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace core {

QIcon iconePrograma()
{
    QIcon icone;
    for (const int lado : { 16, 24, 32, 48, 64 }) {
        QPixmap pixmap(lado, lado);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1B, 0x5E, 0x20));
        painter.drawRoundedRect(QRectF(0, 0, lado, lado), lado / 6.0, lado / 6.0);
        QFont fonte(QStringLiteral("DejaVu Sans"));
        fonte.setBold(true);
        // Integer division: side 16 gives 9 pixels, side 24 gives 13 and side 64 gives 36.
        fonte.setPixelSize(lado * 9 / 16);
        painter.setFont(fonte);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("QZ"));
        painter.end();
        icone.addPixmap(pixmap);
    }
    return icone;
}

} // namespace core
