#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure messages: Qt texts printed as text, line breaks and tabs made visible. Found by GoogleTest
// through argument-dependent lookup, so they live beside the Qt types.
QT_BEGIN_NAMESPACE

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"'
         << QString(text)
                .replace(QStringLiteral("\r"), QStringLiteral("\\r"))
                .replace(QStringLiteral("\n"), QStringLiteral("\\n\n"))
                .replace(QStringLiteral("\t"), QStringLiteral("\\t"))
                .toStdString()
         << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '{';
    for (qsizetype index = 0; index < texts.size(); ++index) {
        *out << (index == 0 ? " " : ", ");
        PrintTo(texts.at(index), out);
    }
    *out << " }";
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    PrintTo(QString::fromLatin1(bytes), out);
}

QT_END_NAMESPACE
