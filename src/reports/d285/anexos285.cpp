/*
 * Builds the rows of the annex launcher for one exercise and the caption of the tab that shows
 * them. Small helpers fill in what the rows of a model share (option form, mask of accepted
 * launcher fields, report type), and linhasAnexos285 puts the rows in display order, choosing
 * between two variants by the exercise. Nothing is opened here: each row carries the class name of
 * its option form as text, so a name must match a registered screen. The functions keep no state
 * between calls.
 */
#include "anexos285.h"

#include "reports/infra/modelo.h"

namespace reports::d285 {

namespace {

// Ends in a slash because linhasAnexos285 appends the exercise: with "2024" the description ends
// in "31/12/2024".
const QString balancete = QStringLiteral("BALANCETE CONTÁBIL DE VERIFICAÇÃO EM 31/12/");
const QString quadroAuxiliar = QStringLiteral("QUADRO AUXILIAR DAS DISPONIBILIDADES FINANCEIRAS");

// The masks combine CampoAnexo285 bits; this one is 0x1 | 0x2 | 0x8 = 0xB. Without RecebeEntidade,
// these rows do not ask for the entity name label to be filled.
constexpr int camposModelos1a3 = RecebeDataRef | RecebeDatas | RecebeDelib;
// Makes 0x17. modelo4 adds RecebeTipo to it, while the simplified row uses it as it stands, so a
// bit added here reaches both kinds of row.
constexpr int camposModelo4 = RecebeEntidade | RecebeDataRef | RecebeDatas | RecebePontos;
// Makes 0xF4. It has neither RecebeDataRef nor RecebeDatas: the end date goes through
// RecebeDataFim, to the form's own edit.
constexpr int camposModelo5 = RecebeEntidade | RecebeDataFim | RecebePontos | RecebeTipoQuadro | RecebeTipo;
constexpr int camposModelo6 = RecebeDataRef | RecebeDatas;
// The same value as camposModelo4, 0x17, but a separate constant, so a change to one model's
// fields leaves the other alone.
constexpr int camposModelo7 = RecebeEntidade | RecebeDataRef | RecebeDatas | RecebePontos;
// Makes 0x7: both pairs of dates and the reference date, but no entity label, unlike Modelo 7.
constexpr int camposModelos10e11 = RecebeDataRef | RecebeDatas | RecebePontos;

// Sets what every row needs and leaves the rest at the defaults of LinhaAnexo285: no report type
// (-1), hidden type, and empty Delib, TipoQuadro and modulo. The other helpers start from this row
// and override what their model adds.
LinhaAnexo285 linha(
    const QString &modelo, const QString &descricao, const QString &tela, const QString &titulo, int campos)
{
    LinhaAnexo285 l;
    l.MODELO = modelo;
    l.DESCRICAO = descricao;
    l.tela = tela;
    l.titulo = titulo;
    l.campos = campos;
    return l;
}

// Delib has to be set together with camposModelos1a3, whose RecebeDelib bit announces it. The
// module right set here makes these rows depend on the user's "CONTAS" right, which the rows of
// the other helpers do not ask for.
LinhaAnexo285 modelo1a3(const QString &modelo, const QString &descricao, const QString &tela, const QString &titulo)
{
    LinhaAnexo285 l = linha(modelo, descricao, tela, titulo, camposModelos1a3);
    l.Delib = QStringLiteral("285_2022");
    l.modulo = QStringLiteral("CONTAS");
    return l;
}

// The title comes before the description here, the reverse of modelo1a3 and modelo5. All are
// QString, so swapped arguments would still compile and show the wrong texts.
LinhaAnexo285 modelo4(const QString &modelo, const QString &titulo, int tipo, const QString &descricao)
{
    // With RecebeTipo added the mask becomes 0x37, so the type stored below is announced to the
    // form. The rows made here share one option form and differ by type and texts.
    LinhaAnexo285 l = linha(
        modelo, descricao, QStringLiteral("TFrmModelo04_Detalhe_D285_2023"), titulo, camposModelo4 | RecebeTipo);
    l.tipo = tipo;
    return l;
}

// The rows share one form; TipoQuadro and tipo tell them apart. Leaving visivel out hides the type
// choice, which suits rows whose type is fixed by the launcher text; the Q1 and Q2 rows pass true,
// so there the type is a starting value the user can see.
LinhaAnexo285 modelo5(const QString &modelo, const QString &descricao, const QString &titulo, const QString &quadro,
    int tipo, bool visivel = false)
{
    LinhaAnexo285 l = linha(modelo, descricao, QStringLiteral("TFrmDispFinanceiras_D285_2023"), titulo, camposModelo5);
    l.TipoQuadro = quadro;
    l.tipo = tipo;
    l.tipoVisivel = visivel;
    return l;
}

} // namespace

// The rows of the launcher: launcher text -> option form registered under the row's class -> data module ->
// files, below src/reports/d285.
//
//   "MODELO 1"                                TFrmModelo09_D285          TdmModelo09_D285
//                                             gui/umodelo09_d285         udmmodelo09_d285
//   "MODELO 2"                                TFrmModeloCancRestos_D285  TDmModeloCancRestos_D285
//                                             gui/umodelocancrestos_d285 udmmodelocancrestos_d285
//   "MODELO 3"                                TFrmModelo10_D285          TdmModelo10_D285
//                                             gui/umodelo10_d285         udmmodelo10_d285
//   "MODELO 4 - BALANCETE ..." and "- MDE"    TFrmModelo04_Detalhe_D285_2023   TdmModelo04_Detalhe_D285_2023
//   "MODELO 4 - SIMPLIFICADO"                 TFrmModelo04_D285_2023     TdmModelo04_D285_2023
//                                             gui/umodelo04_d285_2023    udmmodelo04_d285_2023
//   "MODELO 5 - QUADRO AUX. ...", "MODELO 5 Q1", "MODELO 5 Q2"
//                                             TFrmDispFinanceiras_D285_2023    TdmModeloDispFinanceiras_D285_2023
//                                             gui/umodelodispfinanceiras_d285_2023
//                                                                        udmmodelodispfinanceiras_d285_2023
//   "MODELO 6"                                TFrmRecursosRoyaltiesPreSal_D285_2023
//                                                                        TdmRecursosRoyaltiesPreSal_D285_2023
//                                             gui/umodeloroyaltiespresal_d285_2023
//                                                                        udmmodeloroyaltiespresal_d285_2023
//   "MODELO 7"                                TFrmModeloCessaoOnerosa_D285_2024, _2025
//                                                                        TdmCessaoOnerosa_D285_2024, _2025
//                                             gui/umodelocessaoonerosa_d285    udmmodelocessaoonerosa_d285
//   "MODELO 10"                               TFrmModeloBensPatrimoniaisImoveis_D285_2024
//                                                                        TdmModeloBensPatrimoniaisImoveis_D285_2024
//                                             gui/umodelobenspatrimoniaisimoveis_d285_2024
//                                                                        udmmodelobenspatrimoniaisimoveis_d285_2024
//   "MODELO 11"                               TFrmModeloRepassesConsorcios_D285_2025
//                                                                        TdmModeloRepassesConsorcios_D285_2025
//                                             gui/umodelorepassesconsorcios_d285_2025
//                                                                        udmmodelorepassesconsorcios_d285_2025
//
// gui/telasmodelosd285 registers every screen of the table.
QList<LinhaAnexo285> linhasAnexos285(int exercicio, const QString &anoExercicio)
{
    // An exact comparison, not a range: 2023 or 2026 gets the same rows as 2025.
    // tituloAbaAnexos285 tests the same way, and both must change together or the tab would name
    // one list and show the other.
    const bool lista2024 = exercicio == 2024;
    // The year text comes from anoExercicio, not from exercicio, so the caller must pass two
    // values that agree; nothing here checks them against each other.
    const QString descricaoBalancete = balancete + anoExercicio;
    // The order of this list is the order of the rows. The Modelo 4 type numbers are reused by the
    // Modelo 5 rows below for the same subject, for example 2 for FMS, 1 for FUNDEB and 0 for MDE,
    // so a renumbering has to cover both groups and their forms.
    QList<LinhaAnexo285> linhas {
        modelo1a3(QStringLiteral("MODELO 1"), descricaoBalancete, QStringLiteral("TFrmModelo09_D285"),
            QStringLiteral("MODELO 01")),
        modelo1a3(QStringLiteral("MODELO 2"), QStringLiteral("RELAÇÃO DE CANCELAMENTO DE RESTOS A PAGAR PROCESSADOS"),
            QStringLiteral("TFrmModeloCancRestos_D285"), QString()),
        modelo1a3(QStringLiteral("MODELO 3"),
            QStringLiteral("QUADRO EVIDENCIANDO A CONSOLIDAÇÃO DOS DEMONSTRATIVOS CONTÁBEIS"),
            QStringLiteral("TFrmModelo10_D285"), QStringLiteral("MODELO 03")),
        modelo4(QStringLiteral("MODELO 4 - BALANCETE FMS"), QStringLiteral("MODELO 04 - Balancete Saúde"), 2,
            descricaoBalancete),
        modelo4(QStringLiteral("MODELO 4 - BALANCETE FUNDEB"), QStringLiteral("MODELO 04 - Balancete Fundeb"), 1,
            descricaoBalancete),
        modelo4(QStringLiteral("MODELO 4 - BALANCETE EDUCAÇÃO LEI 12.858/2013"),
            QStringLiteral("MODELO 04 - 12.858/2013 Educação"), 3, descricaoBalancete),
        modelo4(QStringLiteral("MODELO 4 - BALANCETE SAÚDE LEI 12.858/2013"),
            QStringLiteral("MODELO 04 - 12.858/2013 Saúde"), 4, descricaoBalancete),
        modelo4(QStringLiteral("MODELO 4 - BALANCETE CESSÃO ONEROSA LEI 13.885/2019"),
            QStringLiteral("MODELO 04 - 13.885/2019 Cessão Onerosa"), 5, descricaoBalancete),
        modelo4(QStringLiteral("MODELO 4 - MDE"), QStringLiteral("MODELO 04 - Balancete MDE"), 0, descricaoBalancete),
    };
    // Appended between the two blocks so that it follows the nine rows above and precedes Modelo
    // 5. It is built with linha, not modelo4, so it has another form, no RecebeTipo bit and a type
    // left at -1.
    if (lista2024)
        linhas.append(linha(QStringLiteral("MODELO 4 - SIMPLIFICADO"), descricaoBalancete,
            QStringLiteral("TFrmModelo04_D285_2023"), QStringLiteral("MODELO 04 - Simplificado"), camposModelo4));
    // These eleven rows belong to both lists. In them the exercise changes just the form of Modelo
    // 7; Modelo 10 opens its 2024 form for any exercise.
    linhas.append({
        modelo5(QStringLiteral("MODELO 5 - QUADRO AUX. FMS"), quadroAuxiliar, QStringLiteral("MODELO 05 - Saúde"),
            QStringLiteral("Q0"), 2),
        modelo5(QStringLiteral("MODELO 5 - QUADRO AUX. FUNDEB"), quadroAuxiliar, QStringLiteral("MODELO 05 - Fundeb"),
            QStringLiteral("Q0"), 1),
        modelo5(QStringLiteral("MODELO 5 - QUADRO AUX. EDUCAÇÃO LEI 12.858/2013"), quadroAuxiliar,
            QStringLiteral("MODELO 05 - Lei 12.858/2013 Educação"), QStringLiteral("Q0"), 3),
        modelo5(QStringLiteral("MODELO 5 - QUADRO AUX. SAÚDE LEI 12.858/2013"), quadroAuxiliar,
            QStringLiteral("MODELO 05 - Lei 12.858/2013 Saúde"), QStringLiteral("Q0"), 4),
        modelo5(QStringLiteral("MODELO 5 - QUADRO AUX. CESSÃO ONEROSA LEI 13.885/2019"), quadroAuxiliar,
            QStringLiteral("MODELO 05 - Lei 13.885/2019 Cessão Onerosa"), QStringLiteral("Q0"), 5),
        modelo5(QStringLiteral("MODELO 5 - QUADRO AUX. MDE"), quadroAuxiliar, QStringLiteral("MODELO 05 - MDE"),
            QStringLiteral("Q0"), 0),
        modelo5(QStringLiteral("MODELO 5 Q1"), QStringLiteral("QUADRO I - DÉBITOS"),
            QStringLiteral("MODELO 05 - Quadro I - Débitos"), QStringLiteral("Q1"), 0, true),
        modelo5(QStringLiteral("MODELO 5 Q2"), QStringLiteral("QUADRO II - CRÉDITOS"),
            QStringLiteral("MODELO 05 - Quadro II - Créditos"), QStringLiteral("Q2"), 0, true),
        linha(QStringLiteral("MODELO 6"),
            QStringLiteral("DEMONSTRATIVO DE APLICAÇÃO DE RECURSOS DOS ROYALTIES PRÉ-SAL"),
            QStringLiteral("TFrmRecursosRoyaltiesPreSal_D285_2023"),
            QStringLiteral("DEMONSTRATIVO DE APLICAÇÃO DE RECURSOS DOS ROYALTIES PRÉ-SAL"), camposModelo6),
        linha(QStringLiteral("MODELO 7"), QStringLiteral("DEMONSTRATIVO DA APLICAÇÃO DE RECURSOS DE CESSÃO ONEROSA"),
            lista2024 ? QStringLiteral("TFrmModeloCessaoOnerosa_D285_2024")
                      : QStringLiteral("TFrmModeloCessaoOnerosa_D285_2025"),
            QStringLiteral("DEMONSTRATIVO DA APLICAÇÃO DE RECUROS DE CESSÃO ONEROSA"), camposModelo7),
        linha(QStringLiteral("MODELO 10"), QStringLiteral("RELAÇÃO DE BENS PATRIMONIAIS (IMÓVEIS)"),
            QStringLiteral("TFrmModeloBensPatrimoniaisImoveis_D285_2024"),
            QStringLiteral("RELAÇÃO DE BENS PATRIMONIAIS (IMÓVEIS)"), camposModelos10e11),
    });
    // Takes the last place, after Modelo 10. As the 2024 list has the simplified Modelo 4 instead,
    // both lists come to 21 rows: 9 + 1 + 11 or 9 + 11 + 1.
    if (!lista2024)
        linhas.append(linha(QStringLiteral("MODELO 11"),
            QStringLiteral("DEMONSTRATIVO DE OBRIGAÇOES E REPASSES DO MUNICÍPIO PARA CONSÓRCIOS PÚBLICOS"),
            QStringLiteral("TFrmModeloRepassesConsorcios_D285_2025"),
            QStringLiteral("OBRIGAÇOES E REPASSES DO MUNICÍPIO PARA CONSÓRCIOS PÚBLICOS"), camposModelos10e11));
    return linhas;
}

// Follows the same rule as the list: 2024 alone gets the first caption, and any other exercise the
// second.
QString tituloAbaAnexos285(int exercicio)
{
    return exercicio == 2024 ? QStringLiteral("Deliberação KAVO-QZ Nº 285/18 - Port. 015/2024")
                             : QStringLiteral("Deliberação KAVO-QZ Nº 285/18 - Port. 018/2025");
}

} // namespace reports::d285
