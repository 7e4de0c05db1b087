/*
 * Builds, for one exercise, the table that maps the code of a value line to the SQL conditions
 * selecting its rows. The constructor fills the table once through the builder of the exercise,
 * and selecao and codigos then read it. The builders compose text from small helpers: como and
 * naoComo write one comparison, ou and e join comparisons, and sub, tipo, fontes and complemento
 * bind them to columns of alias D. Nothing here runs SQL: the texts go into statements that must
 * define the alias D, or B for the breakdown conditions.
 */
#include "selecoeseducacao.h"

#include <algorithm>

namespace reports::analysis {

namespace {

// The category of 2022 on: the national one when the allocation has it.
const QString CAT = QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)");
// The 2021 lines classify by this column alone, without the preference for CATEC_STN that CAT has.
const QString CAT21 = QStringLiteral("D.CATEC");

// The parentheses let the result stand under AND or NOT without changing its meaning. Terms are
// joined as they come, so the list needs at least one term and none of them empty.
QString ou(const QStringList &termos)
{
    return u'(' + termos.join(QStringLiteral(" OR ")) + u')';
}

// Empty terms are dropped before joining, and a single remaining term comes back without
// parentheses: "X" alone gives X, while "X" and "Y" give (X AND Y). A term that holds an OR must
// therefore arrive already parenthesised, as ou delivers it. At least one term must be non-empty.
QString e(const QStringList &termos)
{
    QStringList presentes;
    for (const QString &t : termos) {
        if (!t.isEmpty())
            presentes.append(t);
    }
    return presentes.size() == 1 ? presentes.first() : u'(' + presentes.join(QStringLiteral(" AND ")) + u')';
}

// The pattern goes between the quotes unescaped, so it must hold no apostrophe. In a pattern "_"
// stands for exactly one character and "%" for a run of any length, also an empty one.
QString como(const QString &expressao, const QString &padrao)
{
    return expressao + QStringLiteral(" LIKE '") + padrao + u'\'';
}

// A NULL expression satisfies neither LIKE nor NOT LIKE, so a row without a category is not let in
// by an exclusion.
QString naoComo(const QString &expressao, const QString &padrao)
{
    return expressao + QStringLiteral(" NOT LIKE '") + padrao + u'\'';
}

// Any of the patterns, or none of them.
QString algum(const QString &expressao, const QStringList &padroes)
{
    QStringList t;
    for (const QString &p : padroes)
        t.append(como(expressao, p));
    return ou(t);
}

// Each pattern has to fail, hence the join by AND; an OR of NOT LIKE terms would let through a row
// that merely differs from one of them.
QString nenhum(const QString &expressao, const QStringList &padroes)
{
    QStringList t;
    for (const QString &p : padroes)
        t.append(naoComo(expressao, p));
    return e(t);
}

QStringList comoPrefixos(const QStringList &itens)
{
    QStringList p;
    for (const QString &i : itens)
        p.append(i + u'%');
    return p;
}

// The functional classification begins with one of the subfunctions.
QString sub(const QStringList &subfuncoes)
{
    return algum(QStringLiteral("D.CFPRO"), comoPrefixos(subfuncoes));
}

// Compares for equality, unlike the prefix match of sub, so a NULL type is not selected.
QString tipo(const QStringList &tipos)
{
    QStringList t;
    for (const QString &x : tipos)
        t.append(QStringLiteral("D.TIPO_MIRU = '") + x + u'\'');
    return ou(t);
}

// The patterns arrive with their wildcards in place; nothing is appended here, so a pattern
// without "%" has to match the whole source.
QString fontes(const QStringList &padroes)
{
    return algum(QStringLiteral("D.FONTE_STN"), padroes);
}

// The argument carries its own operator, for example "= '1070'". With "<>" an allocation whose
// complement is NULL is left out, because comparing NULL yields no true result; complementoOuZero
// keeps it.
QString complemento(const QString &comparacao)
{
    return QStringLiteral("D.COMPFR_STN ") + comparacao;
}

// The complement compared with an empty one counting as '0'.
QString complementoOuZero(const QString &comparacao)
{
    return QStringLiteral("COALESCE(D.COMPFR_STN, '0') ") + comparacao;
}

// The list is taken by value, so appending to a constant such as S4 leaves the constant as it was:
// S4 + "12.306" is a new list of five codes.
QStringList operator+(QStringList a, const QString &b)
{
    a.append(b);
    return a;
}

// The subfunctions of the lines split by the types CR and PE. 12.367, 12.368 and 12.122 are also
// in S5, so it is the type condition beside this list that narrows those shared codes.
const QStringList S4 { QStringLiteral("12.365"), QStringLiteral("12.367"), QStringLiteral("12.368"),
    QStringLiteral("12.122") };
// Has 12.361 and 12.366 where S4 has 12.365. A line selecting by S5 without a type condition also
// takes the shared codes of S4, whatever their type.
const QStringList S5 { QStringLiteral("12.361"), QStringLiteral("12.366"), QStringLiteral("12.367"),
    QStringLiteral("12.368"), QStringLiteral("12.122") };
// The union of S4 and S5, for the lines that look at a source across both.
const QStringList S6 { QStringLiteral("12.361"), QStringLiteral("12.365"), QStringLiteral("12.366"),
    QStringLiteral("12.367"), QStringLiteral("12.368"), QStringLiteral("12.122") };
// S6 plus 12.362, 12.363, 12.364 and 12.306. The spending-nature lines of 2021 and 2022 use this
// closed list, whereas from 2023 on they take the prefix "12".
const QStringList S10 { QStringLiteral("12.361"), QStringLiteral("12.362"), QStringLiteral("12.363"),
    QStringLiteral("12.364"), QStringLiteral("12.365"), QStringLiteral("12.366"), QStringLiteral("12.367"),
    QStringLiteral("12.368"), QStringLiteral("12.122"), QStringLiteral("12.306") };
// These have lines of their own from 2023 on and are therefore excluded from the
// remaining-subfunctions selection outras.
const QStringList T { QStringLiteral("12.781"), QStringLiteral("12.782"), QStringLiteral("12.783"),
    QStringLiteral("12.784"), QStringLiteral("12.785") };

// The active-personnel breakdowns of the elements 91, 92 and 94.
const QStringList ativosDesdobro { QStringLiteral("3.1.90.91.01"), QStringLiteral("3.1.90.91.02"),
    QStringLiteral("3.1.90.91.08"), QStringLiteral("3.1.90.91.11"), QStringLiteral("3.1.90.91.14"),
    QStringLiteral("3.1.90.91.17"), QStringLiteral("3.1.90.91.20"), QStringLiteral("3.1.90.91.25"),
    QStringLiteral("3.1.90.91.26"), QStringLiteral("3.1.90.91.27"), QStringLiteral("3.1.90.91.97"),
    QStringLiteral("3.1.90.91.99"), QStringLiteral("3.1.90.92.04"), QStringLiteral("3.1.90.92.05"),
    QStringLiteral("3.1.90.92.07"), QStringLiteral("3.1.90.92.11"), QStringLiteral("3.1.90.92.12"),
    QStringLiteral("3.1.90.92.13"), QStringLiteral("3.1.90.92.16"), QStringLiteral("3.1.90.92.17"),
    QStringLiteral("3.1.90.92.91"), QStringLiteral("3.1.90.92.94"), QStringLiteral("3.1.90.92.96"),
    QStringLiteral("3.1.90.92.98"), QStringLiteral("3.1.90.92.99"), QStringLiteral("3.1.90.94.01"),
    QStringLiteral("3.1.90.94.02"), QStringLiteral("3.1.90.94.14"), QStringLiteral("3.1.90.94.15"),
    QStringLiteral("3.1.90.94.98"), QStringLiteral("3.1.90.94.99") };

// Elements counted whole as active personnel. The elements 91, 92 and 94 are not here because they
// mix active and inactive breakdowns, which ativosDesdobro and inativos tell apart.
const QStringList ativosElemento { QStringLiteral("3.1.90.04"), QStringLiteral("3.1.90.07"),
    QStringLiteral("3.1.90.11"), QStringLiteral("3.1.90.12"), QStringLiteral("3.1.90.13"), QStringLiteral("3.1.90.16"),
    QStringLiteral("3.1.90.17"), QStringLiteral("3.1.90.41"), QStringLiteral("3.1.90.67"), QStringLiteral("3.1.90.96"),
    QStringLiteral("3.1.90.99") };

const QStringList elementosDesdobrados { QStringLiteral("3.1.90.91"), QStringLiteral("3.1.90.92"),
    QStringLiteral("3.1.90.94") };

} // namespace

// m_exercicio has to be set before a builder runs, because the builders call inativos, which reads
// it. An exercise before 2021 runs no builder and leaves the table empty, and one after 2023
// reuses the classification of 2023.
SelecoesEducacao::SelecoesEducacao(int exercicio)
    : m_exercicio(exercicio)
{
    if (exercicio >= 2023)
        monta2023();
    else if (exercicio == 2022)
        monta2022();
    else if (exercicio == 2021)
        monta2021();
}

QStringList SelecoesEducacao::inativos() const
{
    QStringList lista { QStringLiteral("3.1.90.01"), QStringLiteral("3.1.90.03"), QStringLiteral("3.1.90.91.09"),
        QStringLiteral("3.1.90.91.10"), QStringLiteral("3.1.90.91.12"), QStringLiteral("3.1.90.91.13"),
        QStringLiteral("3.1.90.91.15"), QStringLiteral("3.1.90.91.16"), QStringLiteral("3.1.90.91.18"),
        QStringLiteral("3.1.90.91.19"), QStringLiteral("3.1.90.91.23"), QStringLiteral("3.1.90.91.24"),
        QStringLiteral("3.1.90.91.28"), QStringLiteral("3.1.90.91.29"), QStringLiteral("3.1.90.91.30"),
        QStringLiteral("3.1.90.91.31"), QStringLiteral("3.1.90.91.36"), QStringLiteral("3.1.90.91.37"),
        QStringLiteral("3.1.90.92.01"), QStringLiteral("3.1.90.92.03") };
    // Appended here, the entry sits among the breakdowns and so leaves the two leading elements in
    // place.
    if (m_exercicio < 2023)
        lista.append(QStringLiteral("3.1.90.92.59"));
    lista << QStringLiteral("3.1.90.94.03") << QStringLiteral("3.1.90.94.04") << QStringLiteral("3.1.90.94.06")
          << QStringLiteral("3.1.90.94.13");
    return lista;
}

// The terms are parenthesised one by one but the whole is not; being a pure conjunction, it can be
// put between other AND terms as it is, which blocoA and blocoB do.
QString SelecoesEducacao::excetoCatec() const
{
    QStringList t;
    for (const QString &i : inativos())
        t.append(u'(' + naoComo(CAT, i + u'%') + u')');
    return t.join(QStringLiteral(" AND "));
}

// The result has no outer parentheses, so it has to be wrapped before it is combined with AND.
// monta2023 does so by passing it through ou.
QString SelecoesEducacao::inativosCatec() const
{
    QStringList t;
    for (const QString &i : inativos())
        t.append(u'(' + como(CAT, i + u'%') + u')');
    return t.join(QStringLiteral(" OR "));
}

QString SelecoesEducacao::blocoA() const
{
    return u'(' + como(CAT, QStringLiteral("3.1%")) + QStringLiteral(" AND ") + naoComo(CAT, QStringLiteral("3.1.71%"))
        + QStringLiteral(" AND ") + excetoCatec() + u')';
}

QString SelecoesEducacao::blocoB() const
{
    return QStringLiteral("(") + algum(CAT, { QStringLiteral("3%"), QStringLiteral("4%") }) + QStringLiteral(" AND ")
        + naoComo(CAT, QStringLiteral("3.1.71%")) + QStringLiteral(" AND ") + excetoCatec() + QStringLiteral(" AND ")
        + nenhum(CAT,
            { QStringLiteral("3.2.71%"), QStringLiteral("3.3.71%"), QStringLiteral("4.4.71%"),
                QStringLiteral("4.5.71%"), QStringLiteral("4.6.71%") })
        + u')';
}

// The part of block B in group 4. The inactive list needs no mention because its categories begin
// with 3.1.
QString SelecoesEducacao::blocoC() const
{
    return e({ como(CAT, QStringLiteral("4%")),
        nenhum(CAT, { QStringLiteral("4.4.71%"), QStringLiteral("4.5.71%"), QStringLiteral("4.6.71%") }) });
}

// QHash::value yields a default-constructed Selecao for an unknown code, so a lookup adds nothing
// to the table and all three texts come back empty.
Selecao SelecoesEducacao::selecao(int codigo) const
{
    return m_tabela.value(codigo);
}

// QHash keeps no order, hence the sort; callers get the codes ascending.
QList<int> SelecoesEducacao::codigos() const
{
    QList<int> c = m_tabela.keys();
    std::sort(c.begin(), c.end());
    return c;
}

// Names the recurring conditions first and then combines them line by line. The leading "_" in
// FUNDEB and MDE accepts whatever first character the source has, so both 1.540 and 2.540 match;
// patterns that begin with "1." fix it. Selections may overlap: a 12.122 row with complement 1070
// meets the conditions of both 38 and 104.
void SelecoesEducacao::monta2023()
{
    const QString FUNDEB = fontes(
        { QStringLiteral("_.540%"), QStringLiteral("_.541%"), QStringLiteral("_.542%"), QStringLiteral("_.543%") });
    const QString MDE = fontes({ QStringLiteral("_.500%"), QStringLiteral("_.502%"), QStringLiteral("_.718%") });
    const QString A = blocoA();
    const QString B = blocoB();
    const QString C = blocoC();
    const QString igual1070 = complemento(QStringLiteral("= '1070'"));
    const QString outro1070 = complemento(QStringLiteral("<> '1070'"));
    const QString outroOuSem1070 = complementoOuZero(QStringLiteral("<> '1070'"));
    const QString igual1001 = complemento(QStringLiteral("= '1001'"));
    // The subfunctions of function 12 outside the given list. The NOT covers the whole list
    // because sub returns it in parentheses.
    const auto outrasSub = [](const QStringList &exceto) {
        return e({ como(QStringLiteral("D.CFPRO"), QStringLiteral("12.%")), QStringLiteral("NOT ") + sub(exceto) });
    };
    // With these exclusions 12.306, 12.362, 12.363, 12.364 and 12.368 remain, among others.
    const QString outras = outrasSub(QStringList { QStringLiteral("12.361"), QStringLiteral("12.365"),
                                         QStringLiteral("12.366"), QStringLiteral("12.367"), QStringLiteral("12.122") }
        + T);
    const QString CR = tipo({ QStringLiteral("CR") });
    const QString PE = tipo({ QStringLiteral("PE") });
    // Additional education revenue: a source outside FUNDEB, not the MDE complement, or inactive personnel.
    const QString inativosR
        = ou({ como(CAT, QStringLiteral("3.1.90.01%")), como(CAT, QStringLiteral("3.1.90.03%")), inativosCatec() });
    const auto R = [&](const QStringList &linha) {
        return e(linha
            + ou({ e({ QStringLiteral("D.FONTE_STN IS NOT NULL"), QStringLiteral("NOT ") + FUNDEB,
                       complementoOuZero(QStringLiteral("<> '1001'")), B }),
                inativosR }));
    };
    const QString fonteK = ou({ FUNDEB,
        e({ fontes({ QStringLiteral("_.500%"), QStringLiteral("_.502%") }),
            complemento(QStringLiteral("= '1001'")) }) });
    const QStringList sub28 { QStringLiteral("28.843"), QStringLiteral("28.844") };
    // Becomes the pattern "12%", so it takes the whole function without naming subfunctions.
    const QString doze = sub({ QStringLiteral("12") });

    QHash<int, Selecao> &t = m_tabela;
    // An entry with one text fills just detalhada; ampla and desdobro stay empty, which means that
    // budget and executed amounts share one selection.
    t[36] = { e({ sub(S4), CR, FUNDEB, igual1070, A }) };
    t[37] = { e({ sub(S4), PE, FUNDEB, igual1070, A }) };
    t[38] = { e({ sub({ QStringLiteral("12.361"), QStringLiteral("12.368"), QStringLiteral("12.122") }), FUNDEB,
        igual1070, A }) };
    t[102] = { e({ sub({ QStringLiteral("12.366") }), FUNDEB, igual1070, A }) };
    t[103] = { e({ sub({ QStringLiteral("12.367") }), FUNDEB, igual1070, A }) };
    t[104] = { e({ sub({ QStringLiteral("12.122") }), FUNDEB, igual1070, A }) };
    t[41] = { e({ sub(S4), CR, FUNDEB, outro1070, B }) };
    t[42] = { e({ sub(S4), PE, FUNDEB, outro1070, B }) };
    t[43] = { e({ sub(S5), FUNDEB, outro1070, B }) };
    t[105] = { e({ sub({ QStringLiteral("12.366") }), FUNDEB, outro1070, B }) };
    t[106] = { e({ sub({ QStringLiteral("12.367") }), FUNDEB, outro1070, B }) };
    t[107] = { e({ sub({ QStringLiteral("12.122") }), FUNDEB, outro1070, B }) };
    t[108] = { e({ sub(T), FUNDEB, outroOuSem1070, B }) };
    t[109] = { e({ outras, FUNDEB, outroOuSem1070, B }) };
    // No subfunction condition, and the first digit is fixed at 1, so a 2.540 row that FUNDEB
    // would accept is not counted here.
    t[45] = { e(
        { fontes({ QStringLiteral("1.540%"), QStringLiteral("1.541%"), QStringLiteral("1.542%") }), igual1070, A }) };
    t[46] = { e({ fontes({ QStringLiteral("1.540%") }), B }) };
    t[47] = { e({ fontes({ QStringLiteral("1.541%") }), B }) };
    t[48] = { e({ fontes({ QStringLiteral("1.542%") }), B }) };
    t[110] = { e({ fontes({ QStringLiteral("1.543%") }), B }) };
    t[49] = { e({ sub({ QStringLiteral("12.365") }), fontes({ QStringLiteral("1.542%") }), B }) };
    t[50] = { e({ fontes({ QStringLiteral("1.542%") }), C }) };
    t[60] = { e({ sub({ QStringLiteral("12.365") }), CR, MDE, igual1001, B }) };
    t[61] = { e({ sub({ QStringLiteral("12.365") }), PE, MDE, igual1001, B }) };
    t[62] = { e({ sub({ QStringLiteral("12.361") }), MDE, igual1001, B }) };
    t[111] = { e({ sub({ QStringLiteral("12.366") }), MDE, igual1001, B }) };
    t[112] = { e({ sub({ QStringLiteral("12.367") }), MDE, igual1001, B }) };
    t[113] = { e({ sub({ QStringLiteral("12.122") }), MDE, igual1001, B }) };
    t[114] = { e({ sub(T), MDE, igual1001, B }) };
    t[115] = { e({ outras, MDE, igual1001, B }) };
    t[86] = { R({ sub({ QStringLiteral("12.365") }), CR }) };
    t[87] = { R({ sub({ QStringLiteral("12.365") }), PE }) };
    t[88] = { R({ sub({ QStringLiteral("12.361") }) }) };
    t[89] = { R({ sub({ QStringLiteral("12.362") }) }) };
    t[90] = { R({ sub({ QStringLiteral("12.364") }) }) };
    t[91] = { R({ sub({ QStringLiteral("12.363") }) }) };
    t[116] = { R({ sub({ QStringLiteral("12.366") }) }) };
    t[117] = { R({ sub({ QStringLiteral("12.367") }) }) };
    // Written out instead of using R, so inactive personnel has no branch here and block B keeps
    // it out. 12.122, 12.306 and 12.368 fall into this line.
    t[118] = { e(
        { outrasSub({ QStringLiteral("12.361"), QStringLiteral("12.362"), QStringLiteral("12.363"),
              QStringLiteral("12.364"), QStringLiteral("12.365"), QStringLiteral("12.366"), QStringLiteral("12.367") }),
            QStringLiteral("D.FONTE_STN IS NOT NULL"), QStringLiteral("NOT ") + FUNDEB,
            complementoOuZero(QStringLiteral("<> '1001'")), B }) };
    t[97] = { e({ doze, como(CAT, QStringLiteral("3.3.50%")) }) };
    t[98] = { ou({ e({ doze, como(CAT, QStringLiteral("3%")),
                       nenhum(CAT,
                           { QStringLiteral("3.1%"), QStringLiteral("3.2.71%"), QStringLiteral("3.3.71%"),
                               QStringLiteral("3.3.50%") }) }),
        e({ sub(sub28), como(CAT, QStringLiteral("3.2%")), naoComo(CAT, QStringLiteral("3.2.71%")), fonteK }) }) };
    t[100] = { e({ doze, algum(CAT, { QStringLiteral("4.4.50%"), QStringLiteral("4.5.50%") }) }) };
    t[101] = { ou({ e({ doze, como(CAT, QStringLiteral("4%")),
                        nenhum(CAT,
                            { QStringLiteral("4.4.71%"), QStringLiteral("4.5.71%"), QStringLiteral("4.6.71%"),
                                QStringLiteral("4.4.50%"), QStringLiteral("4.5.50%") }) }),
        e({ sub(sub28), como(CAT, QStringLiteral("4.6%")), naoComo(CAT, QStringLiteral("4.6.71%")), fonteK }) }) };

    // Personnel: the budget lines by their broad selection, the executed amounts and the breakdowns by the
    // detailed one.
    const QString proprioAtivo = e({ como(CAT, QStringLiteral("3.1%")), naoComo(CAT, QStringLiteral("3.1.71%")),
        naoComo(CAT, QStringLiteral("3.1.90%")) });
    // Leaves the 22 inactive breakdowns of 91, 92 and 94; the two whole elements come back through
    // inativosElemento.
    const QStringList inativosDesdobro = inativos().mid(2);
    t[95] = { e({ doze, ou({ proprioAtivo, algum(CAT, comoPrefixos(ativosElemento + ativosDesdobro)) }) }),
        e({ doze, ou({ proprioAtivo, algum(CAT, comoPrefixos(ativosElemento + elementosDesdobrados)) }) }),
        algum(QStringLiteral("B.CATEC_DESDOBRO"), comoPrefixos(ativosDesdobro)) };
    const QStringList inativosElemento { QStringLiteral("3.1.90.01"), QStringLiteral("3.1.90.03") };
    t[96] = { e({ doze, algum(CAT, comoPrefixos(inativosElemento + inativosDesdobro)) }),
        e({ doze, algum(CAT, comoPrefixos(inativosElemento + elementosDesdobrados)) }),
        algum(QStringLiteral("B.CATEC_DESDOBRO"), comoPrefixos(inativosDesdobro)) };
}

// Differs from 2023 in its sources, which have no 543 here, and in naming the subfunctions through
// the S lists. Blocks A, B and C are the same code, but with 3.1.90.92.59 counted as inactive.
void SelecoesEducacao::monta2022()
{
    const QString FUNDEB = fontes({ QStringLiteral("_.540%"), QStringLiteral("_.541%"), QStringLiteral("_.542%") });
    QStringList adicionais;
    for (const char *f : { "_.550%", "_.551%", "_.552%", "_.553%", "_.569%", "_.570%", "_.571%", "_.572%", "_.573%",
             "_.574%", "_.599%" })
        adicionais.append(como(QStringLiteral("D.FONTE_STN"), QString::fromLatin1(f)));
    adicionais.append(e(
        { como(QStringLiteral("D.FONTE_STN"), QStringLiteral("_.500%")), complementoOuZero(QStringLiteral("= '0'")) }));
    const QString ADIC = ou(adicionais);
    const QString A = blocoA();
    const QString B = blocoB();
    const QString C = blocoC();
    const QString igual1070 = complemento(QStringLiteral("= '1070'"));
    const QString outro1070 = complemento(QStringLiteral("<> '1070'"));
    const QString igual1001 = complemento(QStringLiteral("= '1001'"));
    const QString CR = tipo({ QStringLiteral("CR") });
    const QString PE = tipo({ QStringLiteral("PE") });
    const QString f542 = fontes({ QStringLiteral("1.542%") });
    const QString f500 = fontes({ QStringLiteral("1.500%") });
    // A stage owns its subfunction outright and takes 12.122 and 12.306 when their type names the
    // stage: a 12.306 row of type EM counts for 12.362. The outer parentheses from ou allow the
    // AND with block B.
    const auto etapa = [](const char *subfuncao, const char *tipoMiru) {
        return ou({ sub({ QString::fromLatin1(subfuncao) }),
            e({ sub({ QStringLiteral("12.122"), QStringLiteral("12.306") }),
                tipo({ QString::fromLatin1(tipoMiru) }) }) });
    };

    QHash<int, Selecao> &t = m_tabela;
    t[36] = { e({ sub(S4), CR, FUNDEB, igual1070, A }) };
    t[37] = { e({ sub(S4), PE, FUNDEB, igual1070, A }) };
    t[38] = { e({ sub(S5), FUNDEB, igual1070, A }) };
    t[41] = { e({ sub(S4), CR, FUNDEB, outro1070, B }) };
    t[42] = { e({ sub(S4), PE, FUNDEB, outro1070, B }) };
    t[43] = { e({ sub(S5), FUNDEB, outro1070, B }) };
    t[45] = { e({ sub(S6), fontes({ QStringLiteral("1.540%"), QStringLiteral("1.541%"), QStringLiteral("1.542%") }),
        igual1070, A }) };
    t[46] = { e({ sub(S6), fontes({ QStringLiteral("1.540%") }), B }) };
    t[47] = { e({ sub(S6), fontes({ QStringLiteral("1.541%") }), B }) };
    t[48] = { e({ sub(S6), f542, B }) };
    t[49] = { e({ sub(S4), tipo({ QStringLiteral("CR"), QStringLiteral("PE") }), f542, B }) };
    t[50] = { e({ sub(S6), f542, C }) };
    t[60] = { e({ sub(S4), CR, f500, igual1001, B }) };
    t[61] = { e({ sub(S4), PE, f500, igual1001, B }) };
    t[62] = { e({ sub(S5), f500, igual1001, B }) };
    t[86] = { e({ sub(S4 + QStringLiteral("12.306")), CR, ADIC, B }) };
    t[87] = { e({ sub(S4 + QStringLiteral("12.306")), PE, ADIC, B }) };
    t[88] = { e({ sub(S5 + QStringLiteral("12.306")), ADIC, B }) };
    t[89] = { e({ etapa("12.362", "EM"), B }) };
    t[90] = { e({ etapa("12.364", "ES"), B }) };
    t[91] = { e({ etapa("12.363", "EP"), B }) };
    t[97] = { e({ sub(S10), como(CAT, QStringLiteral("3.3.50%")) }) };
    t[98] = { e({ sub(S10), como(CAT, QStringLiteral("3%")),
        nenhum(CAT, { QStringLiteral("3.1%"), QStringLiteral("3.3.50%") }) }) };
    t[100] = { e({ sub(S10), como(CAT, QStringLiteral("4.__.50%")) }) };
    t[101] = { e({ sub(S10), como(CAT, QStringLiteral("4%")), naoComo(CAT, QStringLiteral("4.__.50%")) }) };

    const QStringList inativosDesdobro = inativos().mid(2);
    const QStringList elemento13 { QStringLiteral("3.1.__.01%"), QStringLiteral("3.1.__.03%") };
    t[95] = {
        e({ sub(S10), como(CAT, QStringLiteral("3.1%")), nenhum(CAT, elemento13 + comoPrefixos(inativosDesdobro)) }),
        e({ sub(S10), como(CAT, QStringLiteral("3.1%")), nenhum(CAT, elemento13 + comoPrefixos(elementosDesdobrados)) })
    };
    // The first text takes the inactive breakdowns, the second the whole elements 91, 92 and 94.
    // RetornaSQLDespesa2022 gives the second to the budget amounts and the first to the executed
    // ones.
    t[96] = { e({ sub(S10),
                  algum(CAT,
                      QStringList { QStringLiteral("3.1.90.01%"), QStringLiteral("3.1.90.03%") }
                          + comoPrefixos(inativosDesdobro) + QStringLiteral("3.1.91.92.06%")) }),
        e({ sub(S10),
            algum(CAT,
                QStringList { QStringLiteral("3.1.90.01%"), QStringLiteral("3.1.90.03%") }
                    + comoPrefixos(elementosDesdobrados) + QStringLiteral("3.1.91.92%")) }) };
}

// Works without the complement and the category blocks. The source itself, its suffix and TIPO_MSC
// make the distinctions that the complement makes in later exercises.
void SelecoesEducacao::monta2021()
{
    const auto lista = [](std::initializer_list<const char *> padroes) {
        QStringList l;
        for (const char *p : padroes)
            l.append(QString::fromLatin1(p));
        return l;
    };
    // F60 and F40 share the sources 116, 117 and 129 and split them by suffix: 1.116.0060 goes to
    // F60 and 1.116.0040 to F40. Those patterns have no "%", so a 116 source with another suffix
    // is in neither.
    const QString F60 = fontes(lista({ "_.112%", "_.114%", "_.116.0060", "_.117.0060", "_.118%", "_.129.0060" }));
    const QString F40 = fontes(lista({ "_.113%", "_.115%", "_.116.0040", "_.117.0040", "_.119%", "_.129.0040" }));
    // Source 1.001 belongs here when TIPO_MSC is 'ED'. A NULL counts as 'N' and so lands in ADD21,
    // whose last term tests the opposite.
    const QString MDE21 = ou({ como(QStringLiteral("D.FONTE_STN"), QStringLiteral("1.111%")),
        e({ como(QStringLiteral("D.FONTE_STN"), QStringLiteral("1.001%")),
            QStringLiteral("COALESCE(D.TIPO_MSC, 'N') = 'ED'") }) });
    QStringList adicionais;
    for (const QString &f :
        lista({ "_.120%", "_.121%", "_.122%", "_.123%", "_.124%", "_.125%", "_.130%", "_.140%", "_.150%", "_.190%" }))
        adicionais.append(como(QStringLiteral("D.FONTE_STN"), f));
    adicionais.append(e({ como(QStringLiteral("D.FONTE_STN"), QStringLiteral("_.001%")),
        QStringLiteral("COALESCE(D.TIPO_MSC, 'N') <> 'ED'") }));
    const QString ADD21 = ou(adicionais);
    const QString OWN21 = fontes({ QStringLiteral("_.1%"), QStringLiteral("_.001%") });
    // Elementary education: its own subfunctions, or the shared ones marked as such.
    const auto EF = [&](const QStringList &mais) {
        return ou({ sub({ QStringLiteral("12.361"), QStringLiteral("12.366") }),
            e({ sub(QStringList { QStringLiteral("12.367"), QStringLiteral("12.368"), QStringLiteral("12.122") }
                    + mais),
                tipo({ QStringLiteral("EF") }) }) });
    };
    const QString CR = tipo({ QStringLiteral("CR") });
    const QString PE = tipo({ QStringLiteral("PE") });
    const QString f118 = fontes(lista({ "1.118%", "1.119%", "1.129%" }));
    const auto etapa = [](const char *subfuncao, const char *tipoMiru) {
        return ou({ sub({ QString::fromLatin1(subfuncao) }),
            e({ sub({ QStringLiteral("12.122"), QStringLiteral("12.306") }),
                tipo({ QString::fromLatin1(tipoMiru) }) }) });
    };

    QHash<int, Selecao> &t = m_tabela;
    t[36] = { e({ sub(S4), CR, F60 }) };
    t[37] = { e({ sub(S4), PE, F60 }) };
    t[38] = { e({ EF({}), F60 }) };
    t[41] = { e({ sub(S4), CR, F40 }) };
    t[42] = { e({ sub(S4), PE, F40 }) };
    t[43] = { e({ EF({}), F40 }) };
    t[45]
        = { e({ sub(S6), fontes(lista({ "1.112%", "1.114%", "1.116.0060", "1.117.0060", "1.118%", "1.129.0060" })) }) };
    t[46] = { e({ sub(S6), fontes(lista({ "1.112%", "1.113%", "1.116%" })) }) };
    t[47] = { e({ sub(S6), fontes(lista({ "1.114%", "1.115%", "1.117%" })) }) };
    t[48] = { e({ sub(S6), f118 }) };
    t[49] = { e({ sub(S4), tipo({ QStringLiteral("CR"), QStringLiteral("PE") }), f118 }) };
    // The category enters here for the first time; the preceding 2021 lines select by subfunction,
    // type and source alone.
    t[50] = { e({ sub(S6), f118, como(CAT21, QStringLiteral("4%")) }) };
    t[60] = { e({ sub(S4), CR, MDE21 }) };
    t[61] = { e({ sub(S4), PE, MDE21 }) };
    t[62] = { e({ EF({}), MDE21 }) };
    t[86] = { e({ sub(S4 + QStringLiteral("12.306")), CR, ADD21 }) };
    t[87] = { e({ sub(S4 + QStringLiteral("12.306")), PE, ADD21 }) };
    t[88] = { e({ EF({ QStringLiteral("12.306") }), ADD21 }) };
    t[89] = { etapa("12.362", "EM") };
    t[90] = { etapa("12.364", "ES") };
    t[91] = { etapa("12.363", "EP") };

    const QStringList inativos13
        = QStringList { QStringLiteral("3.1.__.01%"), QStringLiteral("3.1.__.03%") } + comoPrefixos(inativos().mid(2));
    t[95] = { e({ sub(S10), OWN21, como(CAT21, QStringLiteral("3.1%")), nenhum(CAT21, inativos13) }) };
    t[96] = { e({ sub(S10), OWN21, algum(CAT21, inativos13) }) };
    t[97] = { e({ sub(S10), OWN21, como(CAT21, QStringLiteral("3.3.50%")) }) };
    t[98] = { e({ sub(S10), OWN21, como(CAT21, QStringLiteral("3%")),
        nenhum(CAT21, { QStringLiteral("3.1%"), QStringLiteral("3.3.50%") }) }) };
    t[100] = { e({ sub(S10), OWN21, como(CAT21, QStringLiteral("4.__.50%")) }) };
    t[101] = { e({ sub(S10), OWN21, como(CAT21, QStringLiteral("4%")), naoComo(CAT21, QStringLiteral("4.__.50%")) }) };
}

} // namespace reports::analysis
