#include "tclientdataset.h"

#include "firedac.h"

#include "platform/ui/dialogs.h"

#include <QRandomGenerator>

namespace Intercept::Tclientdataset {

using platform::data::Field;
using platform::data::FieldDef;
using platform::data::FieldType;
using platform::data::Param;
using platform::data::ProviderFlag;
using platform::data::Value;

std::function<int()> TClientDataSet::sessionDatabaseNumber = [] { return -1; };
std::function<bool()> TClientDataSet::designMode = [] { return Intercept::FireDAC::ModoDesign; };

TClientDataSet::TClientDataSet(QString name)
    : ClientDataSet(std::move(name))
{
}

void TClientDataSet::doBeforeOpen()
{
    ClientDataSet::doBeforeOpen();
    if (Param *database = params().find(QStringLiteral("DB"))) {
        database->direction = Param::Direction::Input;
        database->type = FieldType::Integer;
        database->value = sessionDatabaseNumber();
    }
}

void TClientDataSet::doFieldsCreated()
{
    ClientDataSet::doFieldsCreated();
    LocalizaCampoPK();
    LocalizaCampoDB();
}

void TClientDataSet::doAfterOpen()
{
    ClientDataSet::doAfterOpen();
    LocalizaCampoPK();
    LocalizaCampoDB();
}

void TClientDataSet::MarcaCampoChave(const QString &Nome)
{
    if (fieldCount() == 0)
        return;
    if (Field *field = findField(Nome)) {
        field->setProviderFlags(
            platform::data::ProviderFlags(ProviderFlag::InUpdate) | ProviderFlag::InWhere | ProviderFlag::InKey);
        return;
    }
    createField(Nome); // with the default flags; "Field '<name>' not found" without a definition
}

QString TClientDataSet::LocalizaCampoPK()
{
    if (FPK.isEmpty() || !findField(FPK)) {
        FPK.clear();
        for (const FieldDef &definition : fieldDefs()) {
            const QString name = definition.name.toUpper();
            if (name.startsWith(QStringLiteral("PK_")) && name != QStringLiteral("PK_AD_REQ")
                && name != QStringLiteral("PK_ORIGEM")) {
                MarcaCampoChave(definition.name);
                FPK = definition.name;
                break;
            }
        }
    }
    return FPK;
}

QString TClientDataSet::LocalizaCampoDB()
{
    if (FDB.isEmpty()) {
        for (const FieldDef &definition : fieldDefs()) {
            if (definition.name.toUpper() == QStringLiteral("DB")) {
                MarcaCampoChave(definition.name);
                FDB = definition.name;
                break;
            }
        }
    }
    return FDB;
}

void TClientDataSet::doNewRecord()
{
    ClientDataSet::doNewRecord();
    // Never stops the insert: the screen's own handler has run already and the record stays in insert state.
    try {
        const QString database = LocalizaCampoDB();
        if (Field *field = database.isEmpty() ? nullptr : findField(database); field && field->isNull())
            field->setValue(sessionDatabaseNumber());
        const QString key = LocalizaCampoPK();
        if (Field *field = key.isEmpty() ? nullptr : findField(key);
            field && (field->isNull() || Value::compare(field->value(), Value(0)) < 0))
            GeraChaveTemporaria();
    } catch (const std::exception &) {
    }
}

void TClientDataSet::GeraChaveTemporaria()
{
    Field &key = fieldByName(FPK);
    TClientDataSet rows;
    rows.cloneCursor(*this);
    rows.setIndexFieldNames(FPK);
    for (;;) {
        qint64 candidate = 0;
        if (key.isNull()) {
            qint32 draw = 0;
            while (draw == 0)
                draw = qint32(QRandomGenerator::global()->generate());
            candidate = draw > 0 ? -qint64(draw) : qint64(draw);
        } else {
            candidate = key.asLargeInt();
        }
        if (rows.locate(FPK, { candidate })) {
            key.clear();
            continue;
        }
        key.setAsLargeInt(candidate);
        return;
    }
}

void TClientDataSet::doBeforePost()
{
    ClientDataSet::doBeforePost();
    VerificaCamposRequeridos();
}

void TClientDataSet::VerificaCamposRequeridos()
{
    try {
        if (!designMode())
            return;
        QString lines;
        for (const FieldDef &definition : fieldDefs()) {
            if (!definition.required)
                continue;
            const Field *field = findField(definition.name);
            if (field && field->isNull())
                lines += definition.name + u'(' + field->asString() + u')' + u'\r';
        }
        if (lines.isEmpty())
            return;
        platform::ui::Dialogs::current().show(platform::ui::MessageType::Custom, QString(),
            QStringLiteral("** ANALISE APENAS EM DESIGN        **\r"
                           "** CAMPOS REQUERIDOS SEM PREENCHER **\r**")
                + name() + QStringLiteral("**\r") + lines,
            platform::ui::Button::Ok);
    } catch (const std::exception &) {
    }
}

} // namespace Intercept::Tclientdataset
