#pragma once

#include "reports/infra/anexos.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// What a launcher's rows and its index disagree on: a row whose screen is not the screen of an index entry holding
// the row's text, and an entry no row opens. Rows without a screen (templates) are not the index's.
template <typename Row>
QStringList launcherIndexMismatches(const QList<reports::infra::LauncherEntry> &index, const QList<Row> &rows)
{
    QStringList mismatches;
    QSet<int> used;
    for (const Row &row : rows) {
        if (row.tela.isEmpty())
            continue;
        int found = -1;
        for (int entry = 0; entry < index.size() && found < 0; ++entry) {
            if (index[entry].screen() == row.tela && index[entry].holds(row.MODELO))
                found = entry;
        }
        if (found < 0)
            mismatches << row.MODELO + QStringLiteral(" -> ") + row.tela;
        used.insert(found);
    }
    for (int entry = 0; entry < index.size(); ++entry) {
        if (!used.contains(entry))
            mismatches << index[entry].caption + QStringLiteral(": no row opens ") + index[entry].screen();
    }
    return mismatches;
}
