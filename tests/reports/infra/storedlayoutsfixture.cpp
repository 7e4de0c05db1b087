#include "storedlayoutsfixture.h"

using namespace platform::report;

const QString formKey = QStringLiteral("DMMODELO10_D285");

Layout layoutWithTitle(const QString &title)
{
    Layout layout;
    Component label;
    label.type = ComponentType::Label;
    label.name = QStringLiteral("ppTitulo");
    label.text = title;
    label.rect = { 0, 0, 100, 5 };
    layout.title.height = 10;
    layout.title.components = { label };
    layout.pageFooter.name = QStringLiteral("ppFooterBand1");
    layout.pageFooter.height = 6;
    return layout;
}

StoredLayoutsFixture::StoredLayoutsFixture()
{
    installation.load(
        QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (9123);") + clientRecordSql(1, QStringLiteral("2026")));
    context.create({ QStringLiteral("kavoqz") });
}

void StoredLayoutsFixture::storeRow(int codigo, const QString &nome, const QByteArray &layout, const QString &padrao,
    const QString &form, bool protegido)
{
    installation.ownerConnection()->execute(
        QStringLiteral("INSERT INTO RB_RELATORIOS (PASTA, CODIGO, NOME, TIPO, MODIFICADO, LAYOUT, FORMULARIO, "
                       "PADRAO, COMPONENTE, CHAVE_VANTREL) VALUES (0, :CODIGO, :NOME, 1, 46000.5, :LAYOUT, :FORM, "
                       ":PADRAO, 'RELATORIO', :CHAVE)"),
        { { QStringLiteral("CODIGO"), codigo }, { QStringLiteral("NOME"), nome }, { QStringLiteral("LAYOUT"), layout },
            { QStringLiteral("FORM"), form }, { QStringLiteral("PADRAO"), padrao },
            { QStringLiteral("CHAVE"), protegido ? platform::data::Value(1) : platform::data::Value() } });
}
