// Amazonas from 2025: the national use indicators, sources and identification codes, each pair of lists under its
// marker; every query kept to the session's database number.
#include "seeding.h"

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

const char *const fontes
    = "500, 501, 502, 503, 540, 541, 542, 543, 544, 545, 546, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, "
      "576, 599, 600, 601, 602, 603, 604, 605, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 662, 665, 669, "
      "700, 701, 702, 703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 720, 721, "
      "722, 747, 748, 749, 750, 751, 752, 753, 754, 755, 756, 757, 758, 759, 760, 761, 762, 799, 800, 801, 802, 803, "
      "804, 860, 861, 862, 869, 880, 898, 899";
const char *const acompanhamento
    = "0000, 1001, 1002, 1010, 1070, 1111, 1121, 1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151, 2111, 2121, 2122, "
      "2123, 2124, 2125, 2131, 2132, 2141, 2151, 2211, 2301, 2302, 2303, 2304, 2305, 2306, 2307, 2308, 2309, 3101, "
      "3110, 3111, 3120, 3121, 3130, 3140, 3201, 3202, 3210, 3211, 3220, 3221, 5001";

void lista(SeedingRun &run, Tabela tabela, const QString &sql, const QString &chave, const Lista &linhas)
{
    run.fecha();
    run.bloco({ tabela, Guarda::Nenhuma, sql, linhas, chave });
}

} // namespace

void secaoAM(SeedingRun &run)
{
    if (run.exercicio() <= 2024)
        return;
    run.fecha();
    if (run.abre(u"select fongrupo from fongrupo where fongrupo = '762' "_s)) {
        lista(run, Tabela::Foninduso, u"SELECT * FROM FONINDUSO "_s, u"FONINDUSO"_s,
            { { u"1"_s, u"Recursos do Exercício Corrente"_s }, { u"2"_s, u"Recursos de Exercícios Anteriores"_s },
                { u"9"_s, u"Recursos Condicionados"_s } });
        lista(run, Tabela::Fongrupo, u"SELECT * FROM FONGRUPO "_s, u"FONGRUPO"_s,
            grupos(fontes, gruposDesde2022(),
                { { u"500"_s, u"Recursos não Vinculados de Impostos"_s },
                    { u"503"_s, u"Apoio financeiro da União em decorrência de estado de calamidade pública"_s },
                    { u"762"_s, u"Recursos de Alienação de Ativos - Cessão de Direitos Creditórios"_s },
                    { u"899"_s, u"Outros Recursos Vinculados"_s } }));
    }
    run.fecha();
    if (!run.abre(u"select foncodigo from foncodigo where foncodigo = '2301' "_s))
        return;
    Descricoes conhecidos = detalhesDesde2022();
    conhecidos.insert({ { u"2211"_s, u"Benefícios previdenciários - Militares SPSM"_s },
        { u"2301"_s,
            u"Identificação das despesas com implementação e expansão de matrículas da educação profissional "
            "técnica de nível médio - Propag"_s },
        { u"3130"_s, u"Identificação das Transferências da União decorrentes de emendas parlamentares de comissão."_s },
        { u"5001"_s,
            u"Identificação das receitas de compensação de precatórios com dívida ativa - Art. 105 ADCT - CF, de "
            "1988."_s } });
    lista(run, Tabela::Foncodigo, u"SELECT * FROM FONCODIGO "_s, u"FONCODIGO"_s,
        codigosFonte(
            acompanhamento, u"P"_s, u"S"_s, completa(acompanhamento, conhecidos, u"Código de acompanhamento"_s)));
    lista(run, Tabela::Fonro, u"SELECT * FROM FONRO "_s, u"FONRO"_s,
        { { u"0000"_s, u"Recursos do Exercício Corrente ou Recursos de Exercícios Anteriores Comprometidos"_s } });
}

} // namespace validation::seeding
