/*
 * Checks two modules that relate units of measure to the court's units: TDmUnidadeMedidaPPA for
 * the plan's table PPA_CADUNIMEDIDA and TDmUnidadeMedida for the purchases' table CADUNIMEDIDA. In
 * both, IniciaFormUnidade loads the units of the session's database into cdsUnidade, and
 * GravaDados writes all the pending edits or none. They differ in how they report success: the
 * first fills a message argument, the second opens a dialog.
 */
#include "relacionamentoteste.h"

#include "relationships/udmunidademedida.h"

using relationships::TDmUnidadeMedida;
using relationships::TDmUnidadeMedidaPPA;

namespace {

class UnidadeMedidaTest : public RelacionamentoTeste
{
protected:
    // Database 1's units come first: they would be listed and written if the list read every number.
    void SetUp() override
    {
        inicia(QStringLiteral(
            "INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DB, SIGLA, DESCRICAO) VALUES (1, 1, 'T', 'OUTRA');\n"
            "INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DB, SIGLA, DESCRICAO) VALUES (2, 2, 'TON', "
            "'TONELADA');\n"
            "INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DB, SIGLA, DESCRICAO) VALUES (3, 2, 'KM', "
            "'QUILOMETRO');\n"
            "INSERT INTO CADUNIMEDIDA (PK_CADUNIMEDIDA, DB, SIGLA, DESCRICAO) VALUES (1, 1, 'CX', 'OUTRA');\n"
            "INSERT INTO CADUNIMEDIDA (PK_CADUNIMEDIDA, DB, SIGLA, DESCRICAO) VALUES (2, 2, 'CX', 'CAIXA');\n"
            "INSERT INTO CADUNIMEDIDA (PK_CADUNIMEDIDA, DB, SIGLA, DESCRICAO) VALUES (3, 2, 'UN', 'UNIDADE');\n"));
    }

    // Takes the dataset rather than a module, so the same steps serve both. Rows count from 1, and
    // the edit stays in the dataset until the module's GravaDados.
    static void relaciona(platform::data::Dataset &lista, int linha, const QString &sigla)
    {
        lista.setRecNo(linha);
        lista.edit();
        lista.fieldByName(QStringLiteral("SIGLA_KAVO")).setAsString(sigla);
        lista.post();
    }

    // The table's name is put into the text because SQL does not accept a parameter there. The
    // brackets make a trailing blank visible, as in [07 - ton ], and ORDER BY 1 sorts by the
    // joined text rather than by key.
    QStringList gravados(const QString &tabela) const
    {
        return valores(QStringLiteral("SELECT DB || ':' || SIGLA || ':[' || COALESCE(SIGLA_KAVO, '') || ']' FROM %1"
                                      " ORDER BY 1")
                           .arg(tabela));
    }
};

} // namespace

TEST_F(UnidadeMedidaTest, PlanUnitsKeepTheCourtEntryAsListed)
{
    EXPECT_EQ(TDmUnidadeMedidaPPA::opcoesKavo().size(), 67);
    // Positions start at 0 and the entries' numbers at 01, so position 6 holds entry 07. Its
    // trailing blank belongs to the entry and must reach the table.
    EXPECT_EQ(TDmUnidadeMedidaPPA::opcoesKavo().at(6), QStringLiteral("07 - ton "));
    TDmUnidadeMedidaPPA modulo(*core::dm());
    modulo.IniciaFormUnidade();
    ASSERT_EQ(modulo.cdsUnidade.recordCount(), 2);
    EXPECT_ANY_THROW(modulo.cdsUnidade.append());

    QString mensagem;
    // Saving without any edit counts as a success too.
    modulo.GravaDados(mensagem);
    EXPECT_EQ(mensagem, QStringLiteral("Informações Salvas com Sucesso!"));

    // Row 1 is TON and row 2 is KM. The stored rows below come in the other order because gravados
    // sorts them by text.
    relaciona(modulo.cdsUnidade, 1, TDmUnidadeMedidaPPA::opcoesKavo().at(6));
    relaciona(modulo.cdsUnidade, 2, QStringLiteral("km"));
    modulo.GravaDados(mensagem);
    EXPECT_EQ(mensagem, QStringLiteral("Informações Salvas com Sucesso!"));
    EXPECT_EQ(gravados(QStringLiteral("PPA_CADUNIMEDIDA")),
        (QStringList { QStringLiteral("1:T:[]"), QStringLiteral("2:KM:[km]"), QStringLiteral("2:TON:[07 - ton ]") }));
}

TEST_F(UnidadeMedidaTest, PlanUnitsWithARefusedRowSaveNothing)
{
    // Refuses only the second row's value, so an empty TON afterwards shows that the first row's
    // accepted value was undone too.
    recusaAtualizacao(QStringLiteral("PPA_CADUNIMEDIDA"), QStringLiteral("NEW.SIGLA_KAVO = 'x'"));
    TDmUnidadeMedidaPPA modulo(*core::dm());
    modulo.IniciaFormUnidade();
    relaciona(modulo.cdsUnidade, 1, QStringLiteral("07 - ton "));
    relaciona(modulo.cdsUnidade, 2, QStringLiteral("x"));
    QString mensagem;
    modulo.GravaDados(mensagem);
    // A refusal leaves the message empty and is told by a dialog.
    EXPECT_TRUE(mensagem.isEmpty());
    ASSERT_EQ(installation.dialogs.texts().size(), 1);
    EXPECT_TRUE(installation.dialogs.texts().front().contains(QStringLiteral("linha recusada")));
    EXPECT_EQ(gravados(QStringLiteral("PPA_CADUNIMEDIDA")),
        (QStringList { QStringLiteral("1:T:[]"), QStringLiteral("2:KM:[]"), QStringLiteral("2:TON:[]") }));
}

TEST_F(UnidadeMedidaTest, PurchaseUnitsChangedByAnotherUserAreRefused)
{
    TDmUnidadeMedida modulo(*core::dm());
    modulo.IniciaFormUnidade();
    ASSERT_EQ(modulo.cdsUnidade.recordCount(), 2);
    relaciona(modulo.cdsUnidade, 1, QStringLiteral("cx"));
    relaciona(modulo.cdsUnidade, 2, QStringLiteral("unid"));
    // Another user relates the second unit meanwhile.
    installation.load(QStringLiteral("UPDATE CADUNIMEDIDA SET SIGLA_KAVO = 'pct' WHERE PK_CADUNIMEDIDA = 3;"));
    modulo.GravaDados();
    ASSERT_EQ(installation.dialogs.texts().size(), 1);
    EXPECT_FALSE(installation.dialogs.texts().front().contains(QStringLiteral("Sucesso")));
    // UN keeps the other user's pct, and CX stays empty although nobody else changed it.
    EXPECT_EQ(gravados(QStringLiteral("CADUNIMEDIDA")),
        (QStringList { QStringLiteral("1:CX:[]"), QStringLiteral("2:CX:[]"), QStringLiteral("2:UN:[pct]") }));

    installation.dialogs.clear();
    // A new module reads pct as the current value of UN, while the first one still holds the older
    // value and its refused edits. Only CX is edited here, so the save succeeds and pct remains.
    TDmUnidadeMedida outro(*core::dm());
    outro.IniciaFormUnidade();
    relaciona(outro.cdsUnidade, 1, QStringLiteral("cx"));
    outro.GravaDados();
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Informações Salvas com Sucesso!") });
    EXPECT_EQ(gravados(QStringLiteral("CADUNIMEDIDA")),
        (QStringList { QStringLiteral("1:CX:[]"), QStringLiteral("2:CX:[cx]"), QStringLiteral("2:UN:[pct]") }));
}
