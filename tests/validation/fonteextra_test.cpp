#include "fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace validation;

namespace {

const QString CR = QStringLiteral("\r");

QString parametro(int db, const char *valor)
{
    return QStringLiteral("INSERT INTO CONFIG_MIRU (PK_CONFIG_MIRU, DB, MODULO, PARAMETRO, VALOR) "
                          "VALUES (%1, %2, 'CONTAS', 'CONTROLE_EXTRA', %3);\n")
        .arg(db + 10)
        .arg(db)
        .arg(valor ? QStringLiteral("'%1'").arg(QString::fromLatin1(valor)) : QStringLiteral("NULL"));
}

struct Resultado
{
    bool aceito;
    QString mensagem;
};

Resultado extra(
    TVerificacoesCadastro &o, const char *grupo, const char *vingrupo, const char *vincodigo, const char *tipo)
{
    QString mensagem = QStringLiteral("antes");
    const bool aceito = o.Valida_Fonte_Extra(QStringLiteral("1"), QString::fromLatin1(grupo), QString(), QString(),
        QString::fromLatin1(vingrupo), QString::fromLatin1(vincodigo), QString::fromLatin1(tipo), mensagem);
    return { aceito, mensagem };
}

Resultado orcamentaria(TVerificacoesCadastro &o, const char *grupo, const char *vingrupo, const char *tipo)
{
    QString mensagem = QStringLiteral("antes");
    const bool aceito = o.Valida_Fonte_Orcam(QString(), QString::fromLatin1(grupo), QString(), QString(),
        QString::fromLatin1(vingrupo), QStringLiteral("000"), QString::fromLatin1(tipo), mensagem);
    return { aceito, mensagem };
}

} // namespace

TEST(FonteExtra, InForceForSaoPauloFrom2021WithTheParameter)
{
    ValidationDatabase base;
    // The other database's parameter comes first and says otherwise.
    base.load(parametro(2, "N") + parametro(1, "S"));
    auto o = base.objeto(QStringLiteral("SP"), QStringLiteral("2021"));
    EXPECT_TRUE(o->Existe_Fonte_Extra());
    EXPECT_TRUE(o->Obriga_fonte_extra_kavo());
    EXPECT_EQ(o->Retorna_Fonte_Extra(QStringLiteral("vingrupovincodigo")), QStringLiteral("190000"));
    EXPECT_EQ(o->Retorna_Fonte_Extra(QStringLiteral("FONINDUSO")), QString());
    EXPECT_TRUE(o->Fonte_Extra_Valida(QStringLiteral("FONINDUSO"), QString()));
    EXPECT_FALSE(o->Fonte_Extra_Valida(QStringLiteral("FONINDUSO"), QStringLiteral("1")));

    Resultado r = extra(*o, "19", "190", "000", "FICHA");
    EXPECT_TRUE(r.aceito);
    EXPECT_EQ(r.mensagem, QString());
    r = extra(*o, "19", "190", "001", "ficha");
    EXPECT_FALSE(r.aceito);
    EXPECT_EQ(r.mensagem,
        QStringLiteral("Conforme parametrizado, nas fichas extras deve ser informado o Código de "
                       "Aplicação Extra!")
            + CR + QStringLiteral("C.A.Grupo Extra: 190 e C.A.Código Extra: 000"));
    r = extra(*o, " 19", "190", "000", "Pagamento");
    EXPECT_FALSE(r.aceito);
    EXPECT_EQ(r.mensagem,
        QStringLiteral("Conforme parametrizado, pagamento de empenho extra deve ser realizado em "
                       "conta bancária com o Grupo da Fonte de Recurso Extra!")
            + CR + QStringLiteral("F.R.Grupo Extra: 19"));
    r = extra(*o, "20", "190", "000", "X");
    EXPECT_FALSE(r.aceito);
    EXPECT_EQ(r.mensagem, QString());

    r = orcamentaria(*o, "19", "190", "RECEITA");
    EXPECT_FALSE(r.aceito);
    EXPECT_EQ(r.mensagem,
        QStringLiteral("Não é permitido lançar receita orçamentária em conta bancária com Grupo da "
                       "Fonte de Recurso Extra! ")
            + CR + QStringLiteral("F.R.Grupo Extra: 19"));
    r = orcamentaria(*o, "01", "190", "FICHA");
    EXPECT_FALSE(r.aceito);
    EXPECT_EQ(r.mensagem,
        QStringLiteral("Não é permitido cadastrar ficha orçamentária com Grupo do Código de "
                       "Aplicação Extra! ")
            + CR + QStringLiteral("C.A.Grupo Extra: 190"));
    EXPECT_TRUE(orcamentaria(*o, " 19", "100", "FICHA").aceito);
}

TEST(FonteExtra, WithoutTheParameterOnlyBudgetItemsAreChecked)
{
    for (const char *valor : { "s", "N", static_cast<const char *>(nullptr) }) {
        ValidationDatabase base;
        base.load(parametro(1, valor));
        auto o = base.objeto(QStringLiteral("SP"), QStringLiteral("2022"));
        EXPECT_FALSE(o->Obriga_fonte_extra_kavo()) << (valor ? valor : "null");
        EXPECT_TRUE(extra(*o, "01", "100", "001", "FICHA").aceito);
        EXPECT_FALSE(orcamentaria(*o, "19", "100", "FICHA").aceito);
        // An empty value is not kept: the parameter set afterwards is seen.
        if (valor == nullptr) {
            base.load(QStringLiteral("UPDATE CONFIG_MIRU SET VALOR = 'S';"));
            EXPECT_TRUE(o->Obriga_fonte_extra_kavo());
            base.load(QStringLiteral("UPDATE CONFIG_MIRU SET VALOR = 'N';"));
            EXPECT_TRUE(o->Obriga_fonte_extra_kavo()); // a value once read is kept
        }
    }
}

TEST(FonteExtra, NotApplicableOutsideItsStateAndExercise)
{
    auto sp2020 = sharedDatabase().objeto(QStringLiteral("SP"), QStringLiteral("2020"));
    EXPECT_FALSE(sp2020->Existe_Fonte_Extra());
    EXPECT_EQ(sp2020->Retorna_Fonte_Extra(QStringLiteral("FONGRUPO")), QString());
    EXPECT_TRUE(orcamentaria(*sp2020, "19", "190", "FICHA").aceito);
    EXPECT_TRUE(extra(*sp2020, "1", "1", "1", "FICHA").aceito);
    auto mg = sharedDatabase().objeto(QStringLiteral("MG"), QStringLiteral("ABCD"));
    EXPECT_FALSE(mg->Existe_Fonte_Extra());
    EXPECT_FALSE(mg->Obriga_fonte_extra_kavo());
    EXPECT_TRUE(orcamentaria(*mg, "19", "190", "FICHA").aceito);
    auto sp = sharedDatabase().objeto(QStringLiteral("SP"), QStringLiteral("ABCD"));
    EXPECT_THROW(sp->Existe_Fonte_Extra(), std::invalid_argument);
}
