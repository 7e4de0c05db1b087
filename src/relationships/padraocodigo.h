#pragma once

#include <QString>

namespace relationships {

// LIKE '<padrao>%' over fetched rows: the text begins with the pattern, "_" standing for any one character.
inline bool comecaComPadrao(const QString &texto, const QString &padrao)
{
    if (texto.size() < padrao.size())
        return false;
    for (qsizetype i = 0; i < padrao.size(); ++i)
        if (padrao[i] != u'_' && padrao[i] != texto[i])
            return false;
    return true;
}

} // namespace relationships
