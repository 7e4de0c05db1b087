#include "worksheet_p.h"

#include <QDataStream>

#include <cmath>

namespace platform::sheet {

QString Worksheet::cell(int row, int column) const
{
    return m_rows.value(row).value(column);
}

void Worksheet::setCell(int row, int column, const QString &text)
{
    if (row < 1 || column < 1 || text.isEmpty())
        return;
    m_rows[row][column] = text;
}

QString numberText(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15).replace(u'.', u',');
}

namespace detail {

namespace {
constexpr quint32 streamMagic = 0x4b584c53; // "KXLS"
}

void writeSheets(QDataStream &stream, const QList<Worksheet> &sheets)
{
    stream.setVersion(QDataStream::Qt_6_4);
    stream << streamMagic << qint32(sheets.size());
    for (const Worksheet &sheet : sheets) {
        qint32 count = 0;
        for (const QMap<int, QString> &row : sheet.cells())
            count += qint32(row.size());
        stream << count;
        for (auto row = sheet.cells().cbegin(); row != sheet.cells().cend(); ++row) {
            for (auto column = row->cbegin(); column != row->cend(); ++column)
                stream << qint32(row.key()) << qint32(column.key()) << column.value();
        }
    }
}

bool readSheets(QDataStream &stream, QList<Worksheet> &sheets)
{
    stream.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    qint32 sheetCount = 0;
    stream >> magic >> sheetCount;
    if (magic != streamMagic || sheetCount < 0)
        return false;
    for (qint32 index = 0; index < sheetCount && stream.status() == QDataStream::Ok; ++index) {
        Worksheet sheet;
        qint32 count = 0;
        stream >> count;
        for (qint32 cell = 0; cell < count && stream.status() == QDataStream::Ok; ++cell) {
            qint32 row = 0;
            qint32 column = 0;
            QString text;
            stream >> row >> column >> text;
            sheet.setCell(row, column, text);
        }
        sheets.append(sheet);
    }
    return stream.status() == QDataStream::Ok && stream.atEnd();
}

} // namespace detail
} // namespace platform::sheet
