// Extra-budget items of SP from 2021: one fixed fund-source group and application code, opted into by the
// parameter CONTAS / CONTROLE_EXTRA.

#include "verificacoescadastro.h"

#include "core/helpers/general.h"

namespace validation {

namespace {

// Enforces the separation between extra-budget and ordinary budget items for SP from 2021.
// Valida_Fonte_Extra requires the fixed extra codes on extra items, while Valida_Fonte_Orcam
// refuses those same codes on budget items. Both take the codes from Retorna_Fonte_Extra, which
// gives an empty text outside that state and period, and both pick their message from a table by
// kind of item. Only the extra side depends on the CONTROLE_EXTRA parameter; the budget side
// applies without it.
struct MensagensPorTipo
{
    const char16_t *tipo;
    const char16_t *primeira; // refused first part
    const char16_t *segunda; // refused second part
};

// The first text of a row is used when the source group is wrong, the second when the application
// code is.
const MensagensPorTipo MensagensExtra[] = {
    { u"FICHA", u"Conforme parametrizado, nas fichas extras deve ser informado o Grupo da Fonte de Recurso Extra!",
        u"Conforme parametrizado, nas fichas extras deve ser informado o Código de Aplicação Extra!" },
    { u"RECEITA",
        u"Conforme parametrizado, lançamento de receita extra deve ser realizado em conta bancária com o Grupo da "
        u"Fonte de Recurso Extra!",
        u"Conforme parametrizado, lançamento de receita extra deve ser realizado em conta bancária com o Código de "
        u"Aplicação Extra!" },
    { u"PAGAMENTO",
        u"Conforme parametrizado, pagamento de empenho extra deve ser realizado em conta bancária com o Grupo da Fonte "
        u"de Recurso Extra!",
        u"Conforme parametrizado, pagamento de empenho extra deve ser realizado em conta bancária com o Código de "
        u"Aplicação Extra!" },
};

// Needs a row for each kind in the table above, or a refusal for that kind would carry no text.
const MensagensPorTipo MensagensOrcamentarias[] = {
    { u"FICHA", u"Não é permitido cadastrar ficha orçamentária com Grupo da Fonte de Recurso Extra! ",
        u"Não é permitido cadastrar ficha orçamentária com Grupo do Código de Aplicação Extra! " },
    { u"RECEITA",
        u"Não é permitido lançar receita orçamentária em conta bancária com Grupo da Fonte de Recurso Extra! ",
        u"Não é permitido lançar receita orçamentária em conta bancária com Grupo do Código de Aplicação Extra! " },
    { u"PAGAMENTO",
        u"Não é permitido realizar pagamento de empenho orçamentário ou restos em conta bancária com Grupo da Fonte "
        u"de Recurso Extra! ",
        u"Não é permitido realizar pagamento de empenho orçamentário ou restos em conta bancária com Grupo do Código "
        u"de Aplicação Extra! " },
};

// The message of a kind of item; empty for a kind without messages.
template <std::size_t N>
QString mensagem(const MensagensPorTipo (&tabela)[N], const QString &tipo, bool primeira, const QString &detalhe)
{
    for (const MensagensPorTipo &linha : tabela) {
        // The kind is put in upper case before the comparison, so "ficha" finds its row and the
        // keys in the tables must be upper case.
        if (tipo.toUpper() == QStringView(linha.tipo))
            return QString::fromUtf16(primeira ? linha.primeira : linha.segunda) + core::RetornaQuebraLinha() + detalhe;
    }
    // The validators still return false in this case, so callers must go by the result and not by
    // whether a message is present.
    return {};
}

} // namespace

bool TVerificacoesCadastro::Existe_Fonte_Extra()
{
    return UF == u"SP" && exercicio() >= 2021;
}

bool TVerificacoesCadastro::Obriga_fonte_extra_kavo()
{
    // The parameter is read only when the state and year already match.
    return Existe_Fonte_Extra() && LeParametro(QStringLiteral("CONTAS"), QStringLiteral("CONTROLE_EXTRA")) == u"S";
}

QString TVerificacoesCadastro::Retorna_Fonte_Extra(const QString &AtpFonte)
{
    if (!(Existe_Fonte_Extra() && UF == u"SP" && exercicio() > 2020))
        return {};
    const QString parte = AtpFonte.toUpper();
    if (parte == u"FONGRUPO")
        return QStringLiteral("19");
    if (parte == u"VINGRUPO")
        return QStringLiteral("190");
    if (parte == u"VINCODIGO")
        return QStringLiteral("000");
    // The two parts above joined, "190" + "000"; all three values have to change together.
    if (parte == u"VINGRUPOVINCODIGO")
        return QStringLiteral("190000");
    return {};
}

bool TVerificacoesCadastro::Fonte_Extra_Valida(const QString &AtpFonte, const QString &AFonte)
{
    if (!Obriga_fonte_extra_kavo())
        return true;
    // The comparison is exact, so "19" passes as FONGRUPO but "19 " with a trailing space does
    // not.
    return AFonte == Retorna_Fonte_Extra(AtpFonte);
}

bool TVerificacoesCadastro::Valida_Fonte_Extra(const QString &, const QString &FONGRUPO, const QString &,
    const QString &, const QString &VINGRUPO, const QString &VINCODIGO, const QString &TipoValidacao, QString &MsgErro)
{
    // Cleared first, so text from an earlier call does not remain when the item is accepted.
    MsgErro.clear();
    if (!(Obriga_fonte_extra_kavo() && UF == u"SP"))
        return true;
    // The source group is tested first, and the method stops at the first refusal, so a single
    // problem is reported at a time.
    if (!Fonte_Extra_Valida(QStringLiteral("FONGRUPO"), FONGRUPO)) {
        MsgErro = mensagem(MensagensExtra, TipoValidacao, true,
            QStringLiteral("F.R.Grupo Extra: ") + Retorna_Fonte_Extra(QStringLiteral("FONGRUPO")));
        return false;
    }
    // Group and code are tested as one text: "190" and "000" give "190000" and pass, "190" and
    // "001" give "190001" and are refused.
    if (!Fonte_Extra_Valida(QStringLiteral("VINGRUPOVINCODIGO"), VINGRUPO + VINCODIGO)) {
        MsgErro = mensagem(MensagensExtra, TipoValidacao, false,
            QStringLiteral("C.A.Grupo Extra: ") + Retorna_Fonte_Extra(QStringLiteral("VINGRUPO"))
                + QStringLiteral(" e C.A.Código Extra: ") + Retorna_Fonte_Extra(QStringLiteral("VINCODIGO")));
        return false;
    }
    return true;
}

bool TVerificacoesCadastro::Valida_Fonte_Orcam(const QString &, const QString &FONGRUPO, const QString &,
    const QString &, const QString &VINGRUPO, const QString &, const QString &TipoValidacao, QString &MsgErro)
{
    MsgErro.clear();
    const QString grupoExtra = Retorna_Fonte_Extra(QStringLiteral("FONGRUPO"));
    // The emptiness test matters where no extra group applies: without it, an item with an empty
    // FONGRUPO would equal the empty code and be refused.
    if (!grupoExtra.trimmed().isEmpty() && FONGRUPO == grupoExtra) {
        MsgErro
            = mensagem(MensagensOrcamentarias, TipoValidacao, true, QStringLiteral("F.R.Grupo Extra: ") + grupoExtra);
        return false;
    }
    const QString vinculoExtra = Retorna_Fonte_Extra(QStringLiteral("VINGRUPO"));
    // The group alone decides: VINGRUPO "190" is refused on a budget item whatever its VINCODIGO,
    // which this method does not look at.
    if (!vinculoExtra.trimmed().isEmpty() && VINGRUPO == vinculoExtra) {
        MsgErro = mensagem(
            MensagensOrcamentarias, TipoValidacao, false, QStringLiteral("C.A.Grupo Extra: ") + vinculoExtra);
        return false;
    }
    return true;
}

} // namespace validation
