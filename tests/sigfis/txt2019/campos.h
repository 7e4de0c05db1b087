#pragma once

#include <QString>

// Field texts of expected records: left-aligned (e) and right-aligned (d) in their width, and blanks (b).
inline QString e(const QString &texto, int largura)
{
    return texto.leftJustified(largura, u' ', true);
}
inline QString d(const QString &texto, int largura)
{
    return texto.rightJustified(largura, u' ', true);
}
inline QString b(int largura)
{
    return QString(largura, u' ');
}
