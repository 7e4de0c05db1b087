// Roraima: source groups from 2018; use indicators and resource-origin codes from 2019; source detail codes and
// application-code groups from 2022.
#include "seeding.h"

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

const char *const fongrupoDesde2023
    = "500, 501, 502, 503, 540, 541, 542, 543, 544, 545, 546, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, "
      "576, 599, 600, 601, 602, 603, 604, 605, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 662, 665, 669, "
      "700, 701, 702, 703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 720, 721, "
      "722, 747, 748, 749, 750, 751, 752, 753, 754, 755, 756, 757, 758, 759, 760, 761, 762, 763, 799, 800, 801, 802, "
      "803, 804, 860, 861, 862, 863, 869, 880, 898, 899";
const char *const fongrupo2022
    = "500, 501, 540, 541, 542, 543, 544, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, 576, 599, 600, 601, "
      "602, 603, 604, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 665, 669, 700, 701, 702, 703, 704, 705, "
      "706, 707, 708, 709, 710, 715, 716, 717, 718, 749, 750, 751, 752, 753, 754, 755, 756, 757, 758, 759, 760, 761, "
      "799, 800, 801, 802, 803, 860, 861, 862, 869, 880, 898, 899";
const char *const foncodigoDesde2023
    = "0000, 1001, 1002, 1010, 1070, 1071, 1072, 1111, 1121, 1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151, 2111, "
      "2121, 2122, 2123, 2124, 2125, 2131, 2132, 2141, 2151, 2211, 3101, 3110, 3111, 3120, 3121, 3130, 3140, 3201, "
      "3202, 3210, 3211, 3220, 3221, 5001";
const char *const foncodigo2022 = "0000, 1001, 1002, 1070, 1111, 1121, 1122, 1123, 1124, 1125, 1131, 1132, 1141, "
                                  "1151, 2111, 2121, 2122, 2123, 2124, 2124, 2125, 2131, 2132, 2141, 2151, 3110, 3120";
const char *const fongrupo2021
    = "001, 090, 111, 112, 113, 114, 115, 118, 119, 120, 121, 122, 123, 124, 125, 130, 140, 150, 151, 152, 190, 211, "
      "212, 213, 214, 215, 220, 230, 240, 250, 290, 311, 312, 390, 410, 420, 430, 510, 520, 530, 540, 610, 620, 630, "
      "910, 920, 930, 940, 950, 971, 972, 979, 980, 990";
const char *const fongrupo2019
    = "001, 090, 111, 112, 113, 114, 115, 120, 121, 122, 123, 124, 125, 130, 140, 150, 151, 152, 190, 211, 212, 213, "
      "214, 215, 220, 230, 240, 250, 290, 311, 312, 390, 410, 420, 430, 510, 520, 530, 540, 610, 620, 630, 910, 920, "
      "930, 940, 950, 971, 972, 979, 980, 990";
const char *const fongrupo2018
    = "001, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 130, 140, 190, 211, 212, 213, 214, 215, 216, 217, "
      "218, 219, 220, 221, 230, 240, 290, 311, 312, 390, 410, 420, 450, 910, 920, 930, 940, 950, 970, 980, 990";

const QString &comprometidos = usosAte2021().front().b;

Lista codigosFonteRR(const char *lista, const Descricoes &proprias = {})
{
    return codigosFonte(lista, u"P"_s, u"S"_s, detalhesDesde2022(), proprias);
}

// 2019 to 2021: the use indicators and the resource-origin codes of the five previous exercises.
void usosEOrigensAte2021(SeedingRun &run, int ano)
{
    run.bloco({ Tabela::Foninduso, Guarda::Nenhuma, u"SELECT * FROM FONINDUSO "_s, usosAte2021() });
    Lista origens { { u"0000"_s, comprometidos } };
    for (int i = 1; i <= 5; ++i) {
        const QString anterior = QString::number(ano - i);
        origens.push_back({ anterior, u"Recursos de "_s + anterior + u" Não Comprometidos (Livres)"_s });
    }
    run.bloco({ Tabela::Fonro, Guarda::Nenhuma, u"SELECT * FROM FONRO "_s, origens });
}

} // namespace

void secaoRR(SeedingRun &run)
{
    const int ano = run.exercicio();
    if (ano >= 2023) {
        const QString marcador = ano >= 2026 ? u"863"_s : (ano >= 2025 ? u"762"_s : u"605"_s);
        if (run.abre(u"select fongrupo from fongrupo where fongrupo = '"_s + marcador + u"' "_s)) {
            run.bloco({ Tabela::Foninduso, Guarda::Nenhuma, u"SELECT * FROM FONINDUSO "_s, usosDesde2022() });
            Lista lista = aPartirDe(grupos(fongrupoDesde2023, gruposDesde2022()), 2024, "720, 721");
            lista = aPartirDe(lista, 2025, "503, 545, 546, 722, 747, 748, 762, 804");
            lista = aPartirDe(lista, 2026, "763, 863");
            run.bloco({ Tabela::Fongrupo, Guarda::Nenhuma, u"SELECT * FROM FONGRUPO "_s, lista });
        }
        if (run.abre(u"select foncodigo from foncodigo where foncodigo = '3140' "_s)) {
            Lista lista = aPartirDe(codigosFonteRR(foncodigoDesde2023), 2025,
                "1010, 2211, 3101, 3111, 3121, 3130, 3140, 3201, 3202, 3211, 3221, 5001");
            lista = aPartirDe(lista, 2026, "1071, 1072");
            run.bloco({ Tabela::Foncodigo, Guarda::Nenhuma, u"SELECT * FROM FONCODIGO "_s, lista });
            run.bloco({ Tabela::Fonro, Guarda::Nenhuma, u"SELECT * FROM FONRO "_s, { { u"0000"_s, comprometidos } } });
            run.escreve(Tabela::Vingrupo, vinculosPadrao());
        }
    } else if (ano == 2022) {
        if (run.abre(u"SELECT FONGRUPO FROM FONGRUPO WHERE FONGRUPO = '715' "_s)) {
            run.bloco({ Tabela::Foninduso, Guarda::Nenhuma, u"SELECT * FROM FONINDUSO "_s, usosDesde2022() });
            run.bloco({ Tabela::Fongrupo, Guarda::Nenhuma, u"SELECT * FROM FONGRUPO "_s,
                grupos(fongrupo2022, nomesNacionais2022()) });
            run.bloco({ Tabela::Foncodigo, Guarda::Nenhuma, u"SELECT * FROM FONCODIGO "_s,
                codigosFonteRR(foncodigo2022, { { u"0000"_s, u"Recursos Ordinários"_s } }) });
            run.bloco({ Tabela::Fonro, Guarda::Nenhuma, u"SELECT * FROM FONRO "_s, { { u"0000"_s, comprometidos } } });
            run.escreve(Tabela::Vingrupo, vinculosPadrao());
        }
    } else if (ano == 2021) {
        usosEOrigensAte2021(run, ano);
        run.bloco({ Tabela::Fongrupo, Guarda::Nenhuma, u"SELECT * FROM FONGRUPO "_s,
            grupos(fongrupo2021, gruposAte2021(),
                { { u"112"_s, u"Transferências do FUNDEB 70%"_s }, { u"113"_s, u"Transferências do FUNDEB 30%"_s },
                    { u"114"_s, u"Transferências do FUNDEB 70% – Complementação da União - VAAF"_s },
                    { u"115"_s, u"Transferências do FUNDEB 30% – Complementação da União - VAAF"_s },
                    { u"118"_s, u"Transferências do FUNDEB 70% – Complementação da União - VAAT"_s },
                    { u"119"_s, u"Transferências do FUNDEB 30% – Complementação da União - VAAT"_s } }) });
    } else if (ano >= 2019) {
        usosEOrigensAte2021(run, ano);
        run.bloco(
            { Tabela::Fongrupo, Guarda::Nenhuma, u"SELECT * FROM FONGRUPO "_s, grupos(fongrupo2019, gruposAte2021()) });
    } else if (ano == 2018) {
        run.bloco({ Tabela::Fongrupo, Guarda::Nenhuma, u"SELECT * FROM FONGRUPO "_s,
            grupos(fongrupo2018, gruposAte2021(),
                { { u"111"_s, u"Receitas de Impostos e de Transferência de Impostos – Educação"_s } }) });
    }
}

} // namespace validation::seeding
