// Goiás: the state's own tables, two-digit source codes and three-digit application groups, in the form of 2021
// and in that of 2022 onward.
#include "seeding.h"

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

const char *const fontesDesde2022
    = "00, 01, 02, 03, 04, 05, 06, 07, 08, 09, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, "
      "29, 30, 31, 32, 33, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 49, 50, 51, 52, 58, 70, 71, 72, 73, 74, 75, 76, 77, "
      "78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 90, 91, 92, 93, 95, 98";
const char *const fontes2021
    = "00, 01, 02, 03, 04, 05, 06, 08, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, "
      "31, 32, 50, 51, 58, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 89, 90, 91, 92, 93, 94";
const char *const aplicacoesDesde2022
    = "000, 002, 003, 004, 005, 006, 007, 008, 009, 010, 011, 012, 013, 014, 015, 016, 017, 019, 020, 021, 023, 024, "
      "025, 027, 028, 029, 031, 032, 033, 034, 036, 037, 049, 050, 051, 052, 053, 054, 055, 056, 057, 058, 059, 060, "
      "061, 062, 063, 064, 065, 071, 072, 073, 074, 075, 076, 077, 078, 079, 080, 081, 082, 083, 084, 085, 086, 087, "
      "088, 089, 090, 091, 092, 093, 094, 095, 096, 097";
const char *const ausentesEm2021
    = "033, 034, 054, 055, 085, 086, 087, 088, 089, 090, 091, 092, 093, 094, 095, 096, 097";

// The state's texts where known; a plain description naming the code for the others.
QString descricaoFonte(const QString &codigo)
{
    static const Descricoes textos {
        { u"00"_s, u"Recursos Não Vinculados de Impostos"_s },
        { u"03"_s, u"Recursos Vinculados ao RPPS - Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"07"_s,
            u"Transferência de Recursos do Sistema Único de Saúde - SUS - Bloco de Manutenção das Ações e Serviços "
            "Públicos de Saúde"_s },
        { u"31"_s, u"Transferências de Recursos do Fundo Estadual de Saúde"_s },
        { u"49"_s, u"Transferências de Recursos do Fundeb destinados à criação de matrículas em ETI"_s },
        { u"52"_s, u"Transferências do FUNDEB - Complementação da União - ETI"_s },
        { u"87"_s, u"Transferências do FUNDEB  - Complementação da União - VAAR"_s },
        { u"95"_s, u"Piso de Atenção Primária em Saúde "_s },
        { u"98"_s, u"Apoio Financeiro aos Municípios"_s },
    };
    return textos.value(codigo, u"Fonte de recursos "_s + codigo);
}

QString nomeGrupo(const QString &grupo)
{
    static const Descricoes nomes {
        { u"000"_s, u"Recur. não referentes aos outros códigos"_s },
        { u"002"_s, u"Programa Educação de Jovens e Adultos"_s },
        { u"033"_s, u"FUNDEB: % criado de matrículas ETI"_s },
        { u"034"_s, u"FUNDEB: % pagto prof. e matrículas ETI"_s },
        { u"081"_s, u"Enfrentamento do Coronavírus – COVID-19"_s },
        { u"096"_s, u"Transferências de recursos fundo a fundo - FAT"_s },
        { u"097"_s, u"Assistência financeira para complementação piso - enfermagem"_s },
    };
    return nomes.value(grupo, u"Código de aplicação "_s + grupo);
}

Lista fontes(const char *lista, const Descricoes &proprias = {})
{
    Lista linhas;
    for (const QString &codigo : codigos(lista))
        linhas.push_back({ codigo, u"P"_s, proprias.value(codigo, descricaoFonte(codigo)), u"N"_s });
    return linhas;
}

Lista aplicacoes(const QStringList &grupos)
{
    Lista linhas;
    for (const QString &grupo : grupos)
        linhas.push_back({ grupo, nomeGrupo(grupo) });
    return linhas;
}

void escreve(SeedingRun &run, const Lista &fontesDoAno, const QStringList &grupos)
{
    run.bloco({ Tabela::Fongrupo, Guarda::Nenhuma, u"SELECT * FROM FONGRUPO"_s,
        { { u"1"_s, u"1"_s, u"Recursos do Tesouro - Exercício Corrente"_s },
            { u"2"_s, u"91"_s, u"Recursos do Tesouro - Exercícios Anteriores"_s } } });
    run.bloco({ Tabela::Foncodigo, Guarda::Nenhuma, u"SELECT * FROM FONCODIGO"_s, fontesDoAno });
    run.bloco({ Tabela::Vingrupo, Guarda::Nenhuma, u"SELECT * FROM VINGRUPO"_s, aplicacoes(grupos) });
}

} // namespace

void secaoGO(SeedingRun &run)
{
    const int ano = run.exercicio();
    if (ano > 2021) {
        const bool vazio = ano > 2022 ? run.abre(u"SELECT * FROM FONCODIGO WHERE FONCODIGO = '52'"_s)
                || run.abre(u"SELECT * FROM VINGRUPO WHERE VINGRUPO = '034'"_s)
                                      : run.abre(u"SELECT * FROM FONCODIGO WHERE FONCODIGO = '95'"_s);
        if (vazio)
            escreve(run, aPartirDe(aPartirDe(fontes(fontesDesde2022), 2023, "87"), 2025, "49"),
                codigos(aplicacoesDesde2022));
    } else if (ano == 2021) {
        QStringList grupos = codigos(aplicacoesDesde2022);
        for (const QString &ausente : codigos(ausentesEm2021))
            grupos.removeOne(ausente);
        escreve(run,
            fontes(fontes2021,
                { { u"00"_s, u"Recursos Ordinários"_s },
                    { u"03"_s,
                        u"Contribuição para o Regime Próprio de Previdência Social - RPPS (Patronal, servidores e "
                        "compensação financeira)"_s },
                    { u"31"_s, u"Transferência de Recursos do Sistema Único de Saúde – SUS / Estados"_s },
                    { u"14"_s, u"Transferência de Recursos do Sistema Único de Saúde - SUS / União"_s },
                    { u"89"_s, u"Outras Receitas Primárias"_s }, { u"94"_s, u"Outras Receitas Não-Primárias"_s } }),
            grupos);
    }
}

} // namespace validation::seeding
