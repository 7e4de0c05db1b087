#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// A plain list of name and value pairs, in order (event parameters, request headers).
using TGooglePairs = QList<QPair<QString, QString>>;

// The parameters of one hit, in the order they were first set. Names compare without regard to case.
class TGoogleParams
{
public:
    // An empty value removes the name; an existing name keeps its place and takes the new value; a new name goes
    // to the end.
    void set(const QString &name, const QString &value);
    QString value(const QString &name) const;
    bool contains(const QString &name) const { return indexOf(name) >= 0; }
    const TGooglePairs &items() const { return m_items; }
    bool isEmpty() const { return m_items.isEmpty(); }
    int count() const { return int(m_items.size()); }

    // "name=value&name=value" with every name and every value percent-encoded on its own, so that a value holding
    // "&", "=", "+", "#" or "%" stays one value. Unreserved characters and the comma are kept.
    QByteArray encodedQuery() const;

private:
    qsizetype indexOf(const QString &name) const;

    TGooglePairs m_items;
};
