// Rondônia: the national classification in the state's arrangement (use indicators, exercise groups 1, 2 and 9,
// three-digit sources in FONCODIGO, detail marks in FONRO), rebuilt after removing the codes nothing uses.
#include "seeding.h"

#include "validation/codeset.h"

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

const char *const fontesDesde2024
    = "500, 501, 502, 503, 540, 541, 542, 543, 544, 545, 546, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, "
      "576, 599, 600, 601, 602, 603, 604, 605, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 662, 665, 669, "
      "700, 701, 702, 703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 720, 721, "
      "747, 748, 749, 750, 751, 752, 753, 754, 755, 756, 757, 758, 759, 760, 761, 762, 799, 800, 801, 802, 803, 804, "
      "860, 861, 862, 869, 880, 898, 899";
const char *const novasEm2025 = "503, 545, 546, 747, 748, 762, 804";
const char *const fontes2022
    = "500, 501, 540, 541, 542, 543, 544, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, 576, 599, 600, 601, "
      "602, 603, 604, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 665, 669, 700, 701, 702, 703, 704, 705, "
      "706, 707, 708, 709, 710, 711, 715, 716, 717, 718, 749, 750, 751, 752, 753, 754, 755, 756, 757, 758, 759, 760, "
      "761, 799, 800, 801, 802, 803, 860, 861, 862, 869, 880, 898, 899";
const char *const marcasDesde2024
    = "0000, 1001, 1002, 1010, 1070, 1071, 1072, 1111, 1121, 1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151, 2111, "
      "2121, 2122, 2123, 2124, 2125, 2131, 2132, 2141, 2151, 2211, 3101, 3110, 3111, 3120, 3121, 3130, 3140, 3201, "
      "3202, 3210, 3211, 3220, 3221, 5001, 7001, 7002, 7003, 7004, 7005, 7006";
const char *const marcasNovasEm2025 = "1010, 2211, 3101, 3111, 3121, 3130, 3140, 3201, 3202, 3211, 3221, 5001";
const char *const marcas2023 = "0000, 1001, 1002, 1070, 1111, 1121, 1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151, "
                               "2111, 2121, 2122, 2123, 2124, 2125, 2131, 2132, 2141, 2151, 3110, 3120, 3210, 3220";

// The unused codes of the four tables, in the newer form (consulting the agreements' details and the revenue and
// expense distributions) or the older one. Only the session's rows: in the multi-database layout another number's
// codes are not removed.
void limpa(SeedingRun &run, bool nova)
{
    const QString filtro = run.filtroDB({}, u"AND"_s);
    for (const char *tabela : { "FONINDUSO", "FONGRUPO", "FONCODIGO" })
        run.executa(semUso(QLatin1String(tabela), nova) + filtro);
    run.executa((nova ? u" DELETE FROM FONRO WHERE  FONRO NOT IN (SELECT FONRO FROM DESCON_DETALHE)  AND FONRO NOT IN "
                        "(SELECT FONRO FROM CADCONV_DETALHE)  AND FONRO NOT IN (SELECT FONRO FROM RECDIS)  AND FONRO "
                        "NOT IN (SELECT FONRO FROM DESDIS)  AND FONRO NOT IN (SELECT FONRO FROM RECORC)  AND FONRO "
                        "NOT IN (SELECT FONRO FROM DESORC) "_s
                      : u"DELETE FROM FONRO WHERE FONRO NOT IN (SELECT FONRO FROM DESCON_DETALHE)            AND FONRO "
                        "NOT IN (SELECT FONRO FROM RECORC)            AND FONRO NOT IN (SELECT FONRO FROM DESORC)     "
                        "       AND FONRO NOT IN (SELECT FONRO FROM CADCONV_DETALHE)"_s)
        + filtro);
}

const Lista &exercicios()
{
    static const Lista linhas { { u"1"_s, {}, u"Recursos do Exercício Corrente"_s },
        { u"2"_s, {}, u"Recursos de Exercícios Anteriores"_s }, { u"9"_s, {}, u"Recursos Condicionados"_s } };
    return linhas;
}

const Lista &contrapartidas()
{
    static const Lista linhas { { u"0"_s, u"Recursos não destinados à contrapartida"_s },
        { u"1"_s, u"Contrapartida - Banco Internacional para Reconstrução e Desenvolvimento -BIRD"_s },
        { u"2"_s, u"Contrapartida - Banco Interamericano de Desenvolvimento - BID"_s },
        { u"3"_s, u"Contrapartida de empréstimos com enfoque setorial amplo"_s },
        { u"4"_s, u"Contrapartida de outros empréstimos"_s }, { u"5"_s, u"Contrapartida de doações"_s },
        { u"6"_s, u"Contrapartida de convênios"_s } };
    return linhas;
}

// The national sources, not linked (`livres`) or linked.
Lista fontes(const QStringList &lista, const QStringList &livres, const Descricoes &proprias = {})
{
    static const Descricoes desde2023 {
        { u"503"_s, u"Apoio financeiro da União em decorrência de estado de calamidade pública."_s },
        { u"762"_s, u"Recursos de Alienação de Ativos - Cessão de Direitos Creditórios"_s }
    };
    Lista linhas;
    for (const QString &codigo : lista) {
        const QString texto = proprias.value(codigo, desde2023.value(codigo, gruposDesde2022().value(codigo)));
        linhas.push_back({ codigo, u"P"_s, texto, livres.contains(codigo) ? u"N"_s : u"S"_s });
    }
    return linhas;
}

Lista marcas(const char *lista)
{
    static const Descricoes textos = [] {
        Descricoes tabela = marcasDetalhe();
        tabela.insert(u"0000"_s, u"Sem Detalhamento"_s);
        tabela.insert(u"2211"_s, u"Benefícios previdenciários - Militares SPSM"_s);
        const QString prefixo = u"Complemento de Fonte Utilizado para Identificar as Emendas Parlamentares "_s;
        const QStringList emendas { u"Individuais"_s, u"de Bancada"_s };
        const QStringList destinos { u"Saúde"_s, u"Educação"_s, u"Demais Funções de Governo"_s };
        for (int i = 0; i < 6; ++i)
            tabela.insert(QString::number(7001 + i), prefixo + emendas.at(i / 3) + u" - "_s + destinos.at(i % 3));
        return tabela;
    }();
    return pares(lista, textos);
}

void escreveTabelas(SeedingRun &run, const Lista &usos, const Lista &fontesDoAno)
{
    run.bloco({ Tabela::Foninduso, Guarda::Nenhuma, u"select * from foninduso"_s, usos });
    run.bloco({ Tabela::Fongrupo, Guarda::Nenhuma, u"select * from fongrupo"_s, exercicios() });
    run.bloco({ Tabela::Foncodigo, Guarda::Nenhuma, u"select * from foncodigo"_s, fontesDoAno });
}

void ro2024(SeedingRun &run, int ano)
{
    const QString marcador = ano == 2024 ? u"722"_s : ano == 2025 ? u"546"_s : u"863"_s;
    if (run.contagem(
            u"SELECT COUNT(0) Ocorrencias FROM foncodigo WHERE foncodigo = '%1';"_s.arg(marcador), u"Ocorrencias"_s)
        == 0) {
        limpa(run, true);
        QStringList lista = codigos(fontesDesde2024);
        if (ano <= 2024) {
            for (const QString &nova : codigos(novasEm2025))
                lista.removeOne(nova);
        }
        escreveTabelas(run,
            { { u"0"_s, u"Recursos não vinculados"_s },
                { u"15"_s, u"Receita de impostos e de transferência de impostos - SAÚDE"_s },
                { u"25"_s, u"Receita de impostos e de transferência de impostos - MDE"_s },
                { u"30"_s, u"Transferências do fundeb - impostos e transferência de impostos - 30%"_s },
                { u"70"_s, u"Transferências do fundeb - impostos e transferência de impostos - 70%"_s } },
            fontes(lista, codigos("500, 501, 502, 503, 704")));
    }
    run.fecha();
    const QString marca = ano > 2025 ? u"1071"_s : u"3130"_s;
    if (run.abre(u"select fonro from fonro where fonro = '%1' "_s.arg(marca))) {
        run.carrega(u"select * from FONRO"_s);
        run.escreve(
            Tabela::Fonro, aPartirDe(aPartirDe(marcas(marcasDesde2024), 2025, marcasNovasEm2025), 2026, "1071, 1072"));
    }
}

} // namespace

void secaoRO(SeedingRun &run)
{
    if (toInteger(run.objeto().exercicioTexto().trimmed()) > 2023) {
        ro2024(run, toInteger(run.objeto().exercicioTexto().trimmed()));
        return;
    }
    const int ano = run.exercicio();
    if (ano == 2023) {
        if (run.contagem(u"SELECT COUNT(0) Ocorrencias FROM foncodigo WHERE foncodigo = '721';"_s, u"Ocorrencias"_s)
            != 0)
            return;
        limpa(run, true);
        QStringList lista = codigos(fontesDesde2024);
        for (const QString &nova : codigos(novasEm2025) + QStringList { u"720"_s, u"721"_s })
            lista.removeOne(nova);
        escreveTabelas(run, contrapartidas(), fontes(lista, codigos("500, 501, 502")));
        run.bloco({ Tabela::Fonro, Guarda::Nenhuma, u"select * from FONRO"_s, marcas(marcas2023) });
    } else if (ano == 2022) {
        if (run.contagem(u"SELECT COUNT(0) Ocorrencias FROM foncodigo WHERE foncodigo = '604';"_s, u"Ocorrencias"_s)
            != 0)
            return;
        limpa(run, false);
        const QStringList lista = codigos(fontes2022);
        escreveTabelas(run, contrapartidas(),
            fontes(lista, lista,
                { { u"704"_s, u"Transferência da União Referente a Royalties do Petróleo e Gás Natural"_s },
                    { u"705"_s, u"Transferência dos Estados Referente a Royalties do Petróleo e Gás Natural"_s },
                    { u"760"_s, u"Recursos de Emolumentos e Taxas Judiciais"_s } }));
        Lista marcas2022 = marcas(marcas2023);
        std::erase_if(marcas2022, [](const Linha &linha) { return linha.a == u"3210"_s || linha.a == u"3220"_s; });
        run.bloco({ Tabela::Fonro, Guarda::Nenhuma, u"select * from FONRO"_s, marcas2022 });
    }
}

} // namespace validation::seeding
