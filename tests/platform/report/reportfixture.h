/*
 * Declares builders for report tests: a dataset of accounts with a way to add records, and the
 * labels, data texts and bands of a layout. The caller owns the dataset and must keep it alive
 * while addAccount fills it by reference.
 */
#pragma once

#include "platform/data/clientdataset.h"
#include "platform/report/layout.h"

#include <QString>
#include <QStringList>

#include <memory>

// A dataset of accounts: TIPO, ID (texts), VALOR numeric(15,2), TEXTO (long text).
std::unique_ptr<platform::data::ClientDataSet> accountsDataset();
void addAccount(
    platform::data::Dataset &dataset, const QString &tipo, const QString &id, qint64 cents, const QString &texto = {});

platform::report::Component label(const QString &name, const QString &text, QRectF rect);
platform::report::Component dataText(const QString &name, const QString &field, QRectF rect, const QString &mask = {});
platform::report::Band band(platform::report::BandType type, const QString &name, double height,
    QList<platform::report::Component> components = {});

QStringList texts(std::initializer_list<const char16_t *> items);
