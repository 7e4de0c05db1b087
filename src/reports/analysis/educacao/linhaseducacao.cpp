#include "linhaseducacao.h"

namespace reports::analysis {

namespace {

constexpr Vigencia T = Vigencia::Todos;
constexpr Vigencia N = Vigencia::Desde2023;
constexpr Vigencia A = Vigencia::Ate2022;

} // namespace

const QList<GrupoEducacao> &gruposEducacao()
{
    // clang-format off
    static const QList<GrupoEducacao> grupos {
        { "DESPESA_REC_FUNDEB", {
            { 1, 10, 0, 0, 32, "SOMA", "1 - DESPESAS COM RECURSOS DO FUNDEB", T },
            { 2, 10, 0, 0, 33, "SOMA", "  1.1 - DESPESAS POR ÁREA DE ATUAÇÃO", T },
            { 3, 10, 0, 0, 34, "SOMA", "    1.1.10 - PROFISSIONAIS DA EDUCAÇÃO BÁSICA", T },
            { 4, 10, 1, 0, 35, "SOMA", "      1.1.10.1 - Educação Infantil ", T },
            { 5, 10, 1, 1, 36, "SQL", "        1.1.10.1.1 - Creche", T },
            { 6, 10, 1, 2, 37, "SQL", "        1.1.10.1.2 - Pré - Escola", T },
            { 7, 10, 2, 0, 38, "SQL", "      1.1.10.2 - Ensino Fundamental", T },
            { 8, 10, 3, 0, 102, "SQL", "      1.1.10.3 - Educação de Jovens e Adultos", N },
            { 9, 10, 4, 0, 103, "SQL", "      1.1.10.4 - Educação Especial", N },
            { 10, 10, 5, 0, 104, "SQL", "      1.1.10.5 - Adminstração Geral", N },
            { 11, 11, 0, 0, 39, "SOMA", "    1.1.11. OUTRAS DESPESAS", T },
            { 12, 11, 1, 0, 40, "SOMA", "      1.1.11.1 - Educação Infantil ", T },
            { 13, 11, 1, 1, 41, "SQL", "        1.1.11.1.1 - Creche", T },
            { 14, 11, 1, 2, 42, "SQL", "        1.1.11.1.2 - Pré - Escola", T },
            { 15, 11, 2, 0, 43, "SQL", "      1.1.11.2 - Ensino Fundamental", T },
            { 16, 11, 3, 0, 105, "SQL", "      1.1.11.3 - Educação de Jovens e Adultos", N },
            { 17, 11, 4, 0, 106, "SQL", "      1.1.11.4 - Educação Especial", N },
            { 18, 11, 5, 0, 107, "SQL", "      1.1.11.5 - Administração Geral", N },
            { 19, 11, 6, 0, 108, "SQL", "      1.1.11.6 - Transporte Escolar", N },
            { 20, 11, 7, 0, 109, "SQL", "      1.1.11.7 - Outras", N },
        } },
        { "DESPESA_FUNDEB", {
            { 21, 2, 0, 0, 44, "SOMA", "2 - DESPESAS COM RECURSOS DO FUNDEB RECEBIDOS NO EXERCÍCIO", T },
            { 22, 2, 1, 0, 45, "SQL", "  2.13 - Total das Despesas do FUNDEB com Profissionais da Educação Básica ", T },
            { 23, 2, 2, 0, 46, "SQL", "  2.14 - Total das Despesas custeadas com FUNDEB - Impostos e Transferências de Impostos ", T },
            { 24, 2, 3, 0, 47, "SQL", "  2.15 - Total das Despesas custeadas com FUNDEB - Complementação da União - VAAF ", T },
            { 25, 2, 4, 0, 48, "SQL", "  2.16 - Total das Despesas custeadas com FUNDEB - Complementação da União - VAAT ", T },
            { 26, 2, 5, 0, 110, "SQL", "  2.16a - Total das Despesas custeadas com FUNDEB - Complementação da União - VAAR ", N },
            { 27, 2, 6, 0, 49, "SQL", "  2.17 - Total das Despesas custeadas com FUNDEB - Complementação da União - VAAT aplicadas na Educação Infantil ", T },
            { 28, 2, 7, 0, 50, "SQL", "  2.18 - Total das Despesas custeadas com FUNDEB - Complementação da União - VAAT aplicadas em Despesa de Capital ", T },
        } },
        { "INDICADOR_FUNDEB_25", {
            { 29, 23, 0, 0, 54, "SOMA", "3 - APLICAÇÃO DO SUPERÁVIT DO FUNDEB NO EXERCÍCIO ANTERIOR", T },
            { 30, 23, 0, 0, 55, "SOMA", "  3.23 - Total das Despesas Custeadas com Superávit do FUNDEB ", T },
            { 31, 23, 1, 0, 56, "SQL", "    3.23.1 - Total das Despesas custeadas com FUNDEB - Impostos e Transferências de Impostos ", T },
            { 32, 23, 2, 0, 57, "SQL", "    3.23.2 - Total das Despesas custeadas com FUNDEB - Complementação da União (VAAF + VAAT) ", T },
        } },
        { "TIPICAS_MDE", {
            { 33, 24, 0, 0, 58, "SOMA", "4 - DESPESAS COM AÇÕES TÍPICAS DE MDE - RECEITAS DE IMPOSTOS - EXCETO FUNDEB(Por área de atuação)", T },
            { 34, 24, 0, 0, 59, "SOMA", "  4.24. EDUCAÇÃO INFANTIL", T },
            { 35, 24, 1, 0, 60, "SQL", "    4.24.1 - Creche", T },
            { 36, 24, 2, 0, 61, "SQL", "    4.24.2 - Pré-escola", T },
            { 37, 25, 0, 0, 62, "SQL", "  4.25. Ensino Fundamental", T },
            { 38, 26, 5, 0, 111, "SQL", "  4.26 - Educação de Jovens e Adultos   ", N },
            { 39, 27, 5, 0, 112, "SQL", "  4.27 - Educação Especial ", N },
            { 40, 28, 5, 0, 113, "SQL", "  4.28 - Administração Geral ", N },
            { 41, 29, 5, 0, 114, "SQL", "  4.29 - Transporte Escolar ", N },
            { 42, 30, 5, 0, 115, "SQL", "  4.30 - Outras ", N },
        } },
        { "DESPESAS_RECEITAS", {
            { 43, 41, 0, 0, 84, "SOMA", "5 - DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO(Por área de atuação)", T },
            { 44, 41, 0, 0, 85, "SOMA", "  5.41 - EDUCAÇÃO INFANTIL", T },
            { 45, 41, 1, 0, 86, "SQL", "    5.41.1 - Creche", T },
            { 46, 41, 2, 0, 87, "SQL", "    5.41.2 - Pré - Escola", T },
            { 47, 42, 0, 0, 88, "SQL", "  5.42 - Ensino Fundamental", T },
            { 48, 43, 0, 0, 89, "SQL", "  5.43 - Ensino Médio", T },
            { 49, 44, 0, 0, 116, "SQL", "  5.44 - Educação de Jovens e Adultos", N },
            { 50, 45, 0, 0, 117, "SQL", "  5.45 - Educação Especial", N },
            { 51, 46, 0, 0, 90, "SQL", "  5.46 - Ensino Superior", N },
            { 52, 47, 0, 0, 91, "SQL", "  5.47 - Ensino Profissional", N },
            { 53, 48, 0, 0, 118, "SQL", "  5.48 - Outras Despesas", N },
            { 49, 44, 0, 0, 90, "SQL", "  5.44 - Ensino Superior", A },
            { 50, 45, 0, 0, 91, "SQL", "  5.45 - Ensino Profissional Não Integrado ao Ensino Regular", A },
        } },
        { "TOTAL_GERAL", {
            { 54, 47, 0, 0, 93, "SOMA", "6 - TOTAL GERAL DAS DESPESAS COM EDUCAÇÃO (12 + 26 + 46)", T },
            { 55, 47, 1, 0, 94, "SOMA", "  6.47.1 - Despesas Correntes ", T },
            { 56, 47, 1, 1, 95, "SQL", "    6.47.1.1 - Pessoal Ativo", T },
            { 57, 47, 1, 2, 96, "SQL", "    6.47.1.2 - Pessoal Inativo", T },
            { 58, 47, 1, 3, 97, "SQL", "    6.47.1.3 - Transferências às instituições comunitárias, confessionais ou filantrópicas sem fins lucrativos", T },
            { 59, 47, 1, 4, 98, "SQL", "    6.47.1.4 - Outras Despesas Correntes", T },
            { 60, 47, 2, 0, 99, "SOMA", "  6.47.2 - Despesas de Capital", T },
            { 61, 47, 2, 1, 100, "SQL", "    6.47.2.1 - Transferências às instituições comunitárias, confessionais ou filantrópicas sem fins lucrativos", T },
            { 62, 47, 2, 2, 101, "SQL", "    6.47.2.2 - Outras Despesas de Capital", T },
        } },
    };
    // clang-format on
    return grupos;
}

QList<QPair<QString, LinhaEducacao>> linhasDoExercicio(int exercicio)
{
    const Vigencia fora = exercicio >= 2023 ? Vigencia::Ate2022 : Vigencia::Desde2023;
    QList<QPair<QString, LinhaEducacao>> linhas;
    for (const GrupoEducacao &grupo : gruposEducacao()) {
        for (const LinhaEducacao &linha : grupo.linhas) {
            if (linha.vigencia != fora)
                linhas.append({ QString::fromLatin1(grupo.nome), linha });
        }
    }
    return linhas;
}

} // namespace reports::analysis
