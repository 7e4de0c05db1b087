#pragma once

#include <QDate>
#include <QList>
#include <QProcess>
#include <QString>
#include <QVariant>

#include <stdexcept>

// Writes a small .xlsx for a test with the spreadsheet writer (through the kavo-make-xlsx helper): sheets of rows
// of cells, each a QString (a formula when it starts with "="), a number, a QDate (formatted as a date) or an
// invalid QVariant (no cell). With inlineStrings the texts are stored in the cells themselves instead of the
// shared-string table.
inline void writeXlsx(const QString &path, const QList<QList<QVariantList>> &sheets, bool inlineStrings = false)
{
    QByteArray script;
    for (const QList<QVariantList> &rows : sheets) {
        script += "S\n";
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < rows.at(row).size(); ++column) {
                const QVariant &value = rows.at(row).at(column);
                if (!value.isValid())
                    continue;
                const bool formula = value.typeId() == QMetaType::QString && value.toString().startsWith(u'=');
                const char *kind = formula                 ? "f"
                    : value.typeId() == QMetaType::QString ? "s"
                    : value.typeId() == QMetaType::QDate   ? "d"
                                                           : "n";
                const QString text = value.typeId() == QMetaType::QDate
                    ? value.toDate().toString(QStringLiteral("yyyy-MM-dd"))
                    : value.typeId() == QMetaType::QString ? value.toString()
                                                           : QString::number(value.toDouble(), 'g', 17);
                script += QStringLiteral("C\t%1\t%2\t%3\t%4\n")
                              .arg(row)
                              .arg(column)
                              .arg(QLatin1String(kind), text)
                              .toUtf8();
            }
        }
    }
    QProcess process;
    process.start(
        QStringLiteral(KAVO_MAKE_XLSX), { path, inlineStrings ? QStringLiteral("inline") : QStringLiteral("shared") });
    process.write(script);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}
