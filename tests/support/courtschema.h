#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// The court's published schema of a record type in the project's fixtures, e.g. ("v2026", "ContaBancaria").
QString courtSchema(const QString &layout, const QString &recordType);

// Validates an XML file against an XML Schema; the validator's messages as "line N: text", empty when the file
// is valid.
QStringList validateAgainstSchema(const QString &xmlFile, const QString &schemaFile);

} // namespace testsupport
