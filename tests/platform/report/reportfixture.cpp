/*
 * Builds the small pieces that report tests are put together from: a dataset of accounts and
 * layout parts filled in by hand. accountsDataset creates the empty dataset and addAccount appends
 * records to it by position, so the two must agree on the field order. label and dataText return
 * components by value, and band takes a list of them.
 */
#include "reportfixture.h"

using namespace platform::report;
using namespace platform::data;

std::unique_ptr<ClientDataSet> accountsDataset()
{
    auto dataset = std::make_unique<ClientDataSet>(QStringLiteral("cdsContas"));
    dataset->fieldDefs() = {
        FieldDef { QStringLiteral("TIPO"), FieldType::String, 60 },
        FieldDef { QStringLiteral("ID"), FieldType::String, 60 },
        FieldDef { QStringLiteral("VALOR"), FieldType::Bcd, 0, 15, 2 },
        FieldDef { QStringLiteral("TEXTO"), FieldType::String, 2000 },
    };
    dataset->createDataset();
    return dataset;
}

void addAccount(Dataset &dataset, const QString &tipo, const QString &id, qint64 cents, const QString &texto)
{
    // Values go in the order of the field definitions. The amount comes in cents with two decimal
    // places, so 12345 stands for 123.45, matching the scale of VALOR.
    dataset.appendRecord({ tipo, id, Decimal { cents, 2 }, texto });
}

Component label(const QString &name, const QString &text, QRectF rect)
{
    Component component;
    component.type = ComponentType::Label;
    component.name = name;
    component.text = text;
    component.rect = rect;
    return component;
}

Component dataText(const QString &name, const QString &field, QRectF rect, const QString &mask)
{
    Component component;
    component.type = ComponentType::DataText;
    component.name = name;
    component.field = field;
    component.rect = rect;
    component.mask = mask;
    return component;
}

Band band(BandType type, const QString &name, double height, QList<Component> components)
{
    Band result;
    result.type = type;
    result.name = name;
    result.height = height;
    result.components = std::move(components);
    return result;
}

QStringList texts(std::initializer_list<const char16_t *> items)
{
    QStringList result;
    // Items must end in a zero character, since fromUtf16 is given no length.
    for (const char16_t *item : items)
        result.append(QString::fromUtf16(item));
    return result;
}
