// Mato Grosso: the state's own use indicators, groups, two-digit codes and six-digit details up to 2020; from 2023
// the national three-digit sources as codes and seven-digit details (a national detail and the state's own).
#include "seeding.h"

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

// Rows of a list written only up to or only after an exercise.
struct Condicional
{
    Linha linha;
    // Both limits are inclusive. In the braces of the tables below the last year comes before the
    // first, so { row, 9999, 2016 } means from 2016 on with no end.
    int ate = 9999;
    int desde = 0;
};

// Keeps the rows whose span holds the year, in table order, and drops the span. For 2015, code 03
// (until 2015) is kept and 25 (from 2016) left out; for 2016 it is the other way round.
Lista conforme(const std::vector<Condicional> &todas, int ano)
{
    Lista linhas;
    for (const Condicional &linha : todas) {
        if (ano >= linha.desde && ano <= linha.ate)
            linhas.push_back(linha.linha);
    }
    return linhas;
}

// Also the base of usos2019, which changes entries 3 to 5 by position; the rows of codes 0 to 5
// therefore have to stay in front and without gaps.
std::vector<Condicional> usosAte2018()
{
    return { { { u"0"_s, u"Recursos não destinados à contrapartida"_s } },
        { { u"1"_s, u"Contrapartida - Banco Internacional para Reconstrução e Desenvolvimento - BIRD"_s } },
        { { u"2"_s, u"Contrapartida - Banco Interamericano de Desenvolvimento - BID"_s } },
        { { u"3"_s, u"Contrapartida de empréstimos com enfoque setorial amplo"_s } },
        { { u"4"_s, u"Contrapartida de outros empréstimos"_s } }, { { u"5"_s, u"Contrapartida de doações"_s } },
        { { u"6"_s, u"Contrapartida - Outros Convênios"_s }, 9999, 2016 },
        { { u"9"_s, u"Outras Contrapartidas"_s }, 9999, 2016 } };
}

// Has two readers: ate2018 takes the rows that fit the year, while textosCodigos2019 takes the
// texts of all rows whatever their span. A text changed here thus also reaches 2019 and 2020
// unless that function replaces it.
std::vector<Condicional> codigosAte2018()
{
    // Rows of kind P, with N in the fourth field. The arguments follow the order of Condicional,
    // so a first year cannot be given without writing the 9999 before it.
    const auto p = [](const char *codigo, const QString &texto, int ate = 9999, int desde = 0) {
        return Condicional { { QString::fromLatin1(codigo), u"P"_s, texto, u"N"_s }, ate, desde };
    };
    // Rows of kind S. They can be given a last year but no first one, as desde is fixed at 0.
    const auto s = [](const char *codigo, const QString &texto, int ate = 9999) {
        return Condicional { { QString::fromLatin1(codigo), u"S"_s, texto, u"N"_s }, ate, 0 };
    };
    // The list changes between 2015 and 2016: 03, 04, 80 and 94 end, while 25, 26, 27 and 50 to 54
    // begin.
    return { p("00", u"Recursos Ordinários"_s),
        p("01", u"Receita de Impostos e de Transferências de Impostos - Educação"_s),
        p("13", u"Serviços Educacionais"_s),
        p("15", u"Transferência de Recursos do Fundo Nacional do Desenvolvimento da Educação - FNDE"_s),
        p("18",
            u"Transferências do FUNDEB - (aplicação na remuneração dos profissionais do Magistério em efetivo "
            u"exercício "
            "na Educação Básica)"_s),
        p("19", u"Transferências do FUNDEB - (aplicação em outras despesas da Educação Básica)"_s),
        p("22", u"Transferências de Convênios - Educação"_s),
        p("25", u"Demais Recursos Vinculados Destinados à Educação"_s, 9999, 2016),
        p("02", u"Receitas de Impostos e de Transferência de Impostos - Saúde"_s), p("12", u"Serviços de Saúde"_s),
        p("14", u"Transferência de Recursos do Sistema Único de Saúde - SUS"_s),
        p("23", u"Transferências de Convênios - Saúde"_s),
        p("26", u"Demais Recursos Vinculados Destinados à Saúde"_s, 9999, 2016), p("41", u"Serviços Hospitalares"_s),
        p("42", u"Transferência de Recursos do Sistema Único de Saúde – SUS – Estado"_s),
        p("21", u"Transferências de Convênios – Assistência Social"_s),
        p("29", u"Transferência de Recursos do Fundo Nacional de Assistência Social - FNAS"_s),
        p("27", u"Demais Recursos Vinculados Destinados Assistência Social"_s, 9999, 2016),
        p("43", u"Transferência de recursos do Estado para ações de Assistência Social"_s),
        p("50", u"Recursos do Regime Próprio de Previdência (RPPS)"_s, 9999, 2016),
        p("51", u"Recursos do Fundo Financeiro"_s, 9999, 2016),
        p("52", u"Recursos do Fundo Previdenciário"_s, 9999, 2016),
        p("53", u"Recursos da Taxa de Administração"_s, 9999, 2016),
        p("54", u"Recursos do Superávit da Taxa de Administração"_s, 9999, 2016),
        s("90", u"Operações de Crédito Internas"_s), s("91", u"Operações de Crédito Externas"_s),
        s("92", u"Alienação de Bens"_s), p("16", u"Contribuição de Intervenção do Domínio Econômico - CIDE"_s),
        p("17", u"Contribuição para o Custeio dos Serviços de Iluminação Pública - COSIP"_s),
        p("24", u"Transferências de Convênios - Outros (não relacionados à educação/saúde/assistência social)"_s),
        p("30", u"Recursos do Fundo de Transporte e Habitação – FETHAB"_s), p("81", u"Valores Restituíveis"_s),
        s("93", u"Outras Receitas Não-Primárias"_s), p("04", u"Contribuição ao Programa Ensino Fundamental"_s, 2015),
        p("03",
            u"Contribuição para o Regime Próprio de Previdência Social - RPPS (patronal, servidores e compensação "
            "financeira)"_s,
            2015),
        p("80", u"Consignações e Retenções"_s, 2015), s("94", u"Remuneração de Depósitos Bancários"_s, 2015) };
}

const char *const detalhesAte2018
    = "000000, 002000, 003000, 004000, 005000, 006000, 007000, 008000, 009000, 010000, 011000, 012000, 013000, "
      "014000, 015000, 016000, 017000, 018000, 019000, 020000, 021000, 023000, 024000, 025000, 027000, 028000, "
      "029000, 031000, 032000, 036000, 037000, 049000, 050000, 051000, 052000, 053000, 054000, 055000, 056000, "
      "057000, 058000, 059000, 999999";
// Against detalhesAte2018 this drops 024000, 025000, 027000, 028000 and 999999 and adds 022000,
// 038000, 060000, 061000 and 070000. The year 2020 uses it again, followed by detalhes2020.
const char *const detalhes2019 = "000000, 002000, 003000, 004000, 005000, 006000, 007000, 008000, 009000, 010000, "
                                 "011000, 012000, 013000, 014000, 015000, 016000, 017000, 018000, 019000, 020000, "
                                 "021000, 022000, 023000, 029000, 031000, 032000, 036000, 037000, 038000, 049000, "
                                 "050000, 051000, 052000, 053000, 054000, 055000, 056000, 057000, 058000, 059000, "
                                 "060000, 061000, 070000";
const char *const detalhes2020 = "071000, 072000, 073000, 074000, 111000, 112000";
// A QString at namespace scope is built during program start-up, so the functions that read it
// must not be reached from the static initialisation of another source file.
const QString rotuloDetalhe = u"Detalhamento da destinação de recursos"_s;

Descricoes textosDetalhesAte2018()
{
    // Details without a text in this table, 006000 for example, rest on what completa returns for
    // them with the label.
    return completa(detalhesAte2018,
        { { u"000000"_s, u"Sem Detalhamento da Destinação de Recursos"_s },
            { u"002000"_s, u"Programa Educação de Jovens e Adultos - PEJA"_s },
            { u"003000"_s, u"Apoio a Pessoa Idosa - API"_s }, { u"004000"_s, u"Programa de Atenção à Criança - PAC"_s },
            { u"005000"_s, u"Programa Pessoa Portadora de Deficiência Física - PPD"_s },
            { u"008000"_s, u"Piso de Atenção Básica - PAB"_s },
            { u"009000"_s, u"Piso de Atenção Básica Ampliada - PABA"_s }, { u"014000"_s, u"Carências Nutricionais"_s },
            { u"015000"_s, u"Vigilância Sanitária"_s },
            { u"021000"_s, u"Operações de Crédito Internas para Programas da Educação Básica"_s },
            { u"999999"_s, u"Outros"_s } },
        rotuloDetalhe);
}

// Some codes change meaning against the list up to 2018: 021000 goes from internal credit
// operations to Atenção Especializada, 008000 from PAB to Atenção Básica. secaoMT recognises a
// database already done for 2019 by that text of 021000, so text and guard must change together.
Descricoes textosDetalhes2019()
{
    return completa(detalhes2019,
        { { u"000000"_s, u"Sem Detalhamento da Destinação de Recursos"_s },
            { u"002000"_s, u"Programa Educação de Jovens e Adultos - PEJA"_s },
            { u"003000"_s, u"Apoio a Pessoa Idosa - API"_s }, { u"004000"_s, u"Programa de Atenção à Criança - PAC"_s },
            { u"005000"_s, u"Programa Pessoa Portadora de Deficiência Física - PPD"_s },
            { u"008000"_s, u"Atenção Básica"_s }, { u"021000"_s, u"Atenção Especializada"_s },
            { u"022000"_s, u"Gestão do SUS"_s },
            { u"038000"_s, u"Remuneração de Depósitos Bancários (demais aplicações)"_s },
            { u"061000"_s, u"FETHAB (Transporte Escolar) - Inciso II, § 8º do art. 37 Dec. n. 1261/2000"_s },
            { u"070000"_s,
                u"Transferências obrigatórias da União relativas às emendas individuais (§ 13, art. 166 CF)"_s } },
        rotuloDetalhe);
}

Descricoes textosDetalhes2020()
{
    // Works on a copy of the 2019 texts: the insert replaces 070000 and adds the six codes of
    // detalhes2020, which do not go through completa and so need their texts here. The other
    // details keep their 2019 wording.
    Descricoes textos = textosDetalhes2019();
    textos.insert(
        { { u"070000"_s,
              u"Transferências da União decorrentes de emedas parlamentares individuais (§ 9., art.166 CF)"_s },
            { u"071000"_s,
                u"Transferências da União decorrentes de emedas parlamentares de bancada (§ 16,art. 166 CF)"_s },
            { u"072000"_s, u"Transferências da União decorrentes de emendas parlamentares individuais-Coronavírus"_s },
            { u"073000"_s, u"Transferências da União decorrentes de emendas parlamentares de bancada-Coronavírus"_s },
            { u"074000"_s, u"Ações de saúde para o enfrentamento do Coronavírus - COVID 19"_s },
            { u"111000"_s, u"Benefícios previdenciários - Poder Executivo"_s },
            { u"112000"_s, u"Benefícios previdenciários - Poder Legislativo"_s } });
    return textos;
}

// The two-digit codes of 2019 and 2020: only 90 to 93 are secondary; none is linked.
const char *const codigos2019 = "00, 01, 15, 18, 19, 22, 31, 32, 25, 02, 45, 46, 47, 42, 23, 41, 12, 44, 26, 21, 29, "
                                "43, 27, 50, 51, 52, 53, 54, 90, 91, 92, 16, 17, 24, 30, 37, 82, 94, 93, 81, 83, 84";
// The 2019 codes with 33, 34, 35 and 36 added between 30 and 37. textosCodigos2019 completes its
// texts over this longer list, so one map can serve both years.
const char *const codigos2020 = "00, 01, 15, 18, 19, 22, 31, 32, 25, 02, 45, 46, 47, 42, 23, 41, 12, 44, 26, 21, 29, "
                                "43, 27, 50, 51, 52, 53, 54, 90, 91, 92, 16, 17, 24, 30, 33, 34, 35, 36, 37, 82, 94, "
                                "93, 81, 83, 84";

Descricoes textosCodigos2019()
{
    Descricoes conhecidas;
    // The spans are not looked at, so the texts of rows that ended in 2015, such as 03 and 04, get
    // in too. They are not written, because codigosFonteMT goes by its list.
    for (const Condicional &linha : codigosAte2018())
        conhecidas.insert(linha.linha.a, linha.linha.c);
    // Has to follow the loop, because it replaces texts the loop has put in: 94 was Remuneração de
    // Depósitos Bancários there and becomes Recursos próprios dos consórcios. Codes 31 and 37 are
    // new.
    conhecidas.insert({ { u"18"_s, u"Transferências do FUNDEB 60%"_s }, { u"19"_s, u"Transferências do FUNDEB 40%"_s },
        { u"31"_s, u"Transferências do FUNDEB – Complementação da União"_s },
        { u"37"_s, u"Transferências da União referente à Cessão Onerosa - Pré-Sal - Lei n. 13.885/2019"_s },
        { u"81"_s, u"Recursos extraorçamentários"_s }, { u"94"_s, u"Recursos próprios dos consórcios"_s } });
    return completa(codigos2020, conhecidas, u"Fonte de recursos"_s);
}

Lista codigosFonteMT(const char *lista, const Descricoes &textos)
{
    Lista linhas;
    for (const QString &codigo : codigos(lista)) {
        // Code 94 was of kind S in the list up to 2018 and is P here, so the kind is worked out
        // anew and not taken from codigosAte2018.
        const bool secundario = codigo == u"90" || codigo == u"91" || codigo == u"92" || codigo == u"93";
        linhas.push_back({ codigo, secundario ? u"S"_s : u"P"_s, textos.value(codigo), u"N"_s });
    }
    return linhas;
}

Lista usos2019()
{
    // 2016 is the first year in which all eight uses apply, as 6 and 9 start then and none ends,
    // so it stands for 2019 and 2020 too. With 2015 there would be six rows.
    Lista linhas = conforme(usosAte2018(), 2016);
    // Index and code agree for the first six rows, so entry 3 is use 3. Use rows have their text
    // in the second field, while source codes carry it in the third.
    linhas[3].b = u"Contrapartida - Outras Operações de Crédito Externa - OCE"_s;
    linhas[4].b = u"Contrapartida - Outras Operações de Crédito Interna - OCI"_s;
    linhas[5].b = u"Contrapartida - Convênios Federais"_s;
    return linhas;
}

// Here group 3 holds the earlier exercises; comunsDesde2023 uses 2 for them.
const Lista &grupos2019()
{
    static const Lista linhas { { u"1"_s, QString(), u"Recursos do Exercício Corrente"_s },
        { u"3"_s, QString(), u"Recursos de Exercícios Anteriores"_s } };
    return linhas;
}

// From 2023.
const char *const fontesDesde2023
    = "500, 501, 502, 540, 541, 542, 543, 544, 545, 546, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, 576, "
      "599, 600, 601, 602, 603, 604, 605, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 662, 665, 669, 700, "
      "701, 702, 703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 720, 721, 747, "
      "748, 749, 750, 751, 752, 753, 754, 755, 756, 757, 758, 759, 760, 761, 762, 799, 800, 801, 802, 803, 804, 860, "
      "861, 862, 869, 880, 898, 899";
// This list and fontesDesde2025 add no rows: they set a start year on codes that fontesDesde2023
// holds, so a new source must be put in the main list as well.
const char *const fontesDesde2024 = "720, 721";
const char *const fontesDesde2025 = "545, 546, 747, 748, 762, 804";

// fontesDoAno passes these texts next to gruposDesde2022. The 2023 guard in secaoMT looks for
// descriptions that begin like those of 501 and 502 here, so their opening words have to stay in
// step with it.
Descricoes textosFontes()
{
    Descricoes textos { { u"500"_s, u"Recursos não Vinculados de Impostos"_s },
        { u"501"_s, u"Outros Recursos não Vinculados"_s },
        { u"502"_s, u"Recursos não vinculados da compensação de impostos"_s },
        { u"860"_s, u"Recursos Extraorçamentários Vinculados a Precatórios"_s },
        { u"899"_s, u"Outros Recursos Vinculados"_s },
        { u"545"_s, u"Recursos de Precatórios do FUNDEB (2007- 2020)"_s },
        { u"546"_s, u"Transferências do FUNDEB - Complementação da União - ETI"_s },
        { u"720"_s,
            u"Transferências da União Referentes às participações na exploração de Petróleo e Gás Natural destinadas "
            "ao FEP - Lei 9.478/1997"_s },
        { u"721"_s, u"Transferências da União Referentes a Cessão Onerosa de Petróleo – Lei  nº 13.885/2019"_s },
        { u"747"_s, u"Outras vinculações de transferências da União"_s },
        { u"748"_s, u"Outras vinculações de transferências dos Estados"_s },
        { u"762"_s, u"Recursos de Alienação de Ativos - Cessão de Direitos Creditórios"_s },
        { u"804"_s, u"Demais Recursos Previdenciários"_s } };
    return textos;
}

// The first four digits are the national detail, the last three the state's own. 3110800 joins
// 3110 (individual amendments) with 800 (Coronavírus); 0000600 has no national part and 1001000 no
// state part.
const char *const detalhesDesde2023
    = "0000000, 0000600, 0000601, 0000602, 0000603, 0000604, 0000605, 0000609, 0000699, 0000700, 0000701, 0000702, "
      "0000750, 0000800, 0000801, 0000802, 0000803, 0000804, 0000805, 0000901, 1001000, 1001750, 1002000, 1002750, "
      "1070000, 1111000, 1121000, 2111000, 2121000, 3110000, 3110800, 3120000, 3120800, 3130000, 3140000, 3210000, "
      "3220000";
// The codes of this list and of detalhesDesde2025 are the ones for which textosDetalhes2023 has no
// text; theirs come with textosDetalhesDesde2024.
const char *const detalhesSomenteDesde2024 = "0000699, 0000805, 1001750, 1002750";
const char *const detalhesDesde2025 = "0000702, 3130000, 3140000";

// Has a text for each detail open in 2023. No call to completa fills gaps for these details, so a
// code added to detalhesDesde2023 needs its text here or in textosDetalhesDesde2024.
Descricoes textosDetalhes2023()
{
    return { { u"0000000"_s, u"Sem código de acompanhamento"_s },
        { u"0000600"_s, u"Serviços Públicos de Saúde - Bloco Atenção Básica"_s },
        { u"0000601"_s, u"Serviços Públicos de Saúde - Bloco Gestão do SUS"_s },
        { u"0000602"_s, u"Serviços Públicos de Saúde - Bloco Assistência Farmacêutica"_s },
        { u"0000603"_s, u"Serviços Públicos de Saúde - Bloco Atenção Especializada"_s },
        { u"0000604"_s,
            u"Serviços Públicos de Saúde - Bloco Atenção de Média e Alta Complexidade Ambulatorial e Hospitalar"_s },
        { u"0000605"_s, u"Serviços Públicos de Saúde - Bloco Vigilância em Saúde"_s },
        { u"0000609"_s, u"Serviços Públicos de Saúde - Bloco Coronavírus"_s },
        { u"0000700"_s, u"Identificação dos recursos provenientes do Fundo de Transporte e Habitação – FETHAB"_s },
        { u"0000701"_s,
            u"Identificação dos recursos provenientes do Fundo de Transporte e Habitação – FETHAB - Aplicação em "
            "Transporte Escolar"_s },
        { u"0000750"_s, u"Recursos de emendas parlamentares municipais"_s },
        { u"0000800"_s, u"Recurso recebido para enfrentamento do Coronavírus"_s },
        { u"0000801"_s,
            u"poio financeiro para mitigação dos efeitos financeiros decorrentes da pandemia causada pelo "
            "Coronavírus"_s },
        { u"0000802"_s, u"Auxilio Financeiro (Lei Complementar 173/2020)"_s },
        { u"0000803"_s,
            u"Transferência de recursos para aplicação em outras ações emergenciais (Lei n. 14.017/2020)"_s },
        { u"0000804"_s, u"Transferência de recursos da União (Lei Complementar 176/2020)"_s },
        { u"0000901"_s,
            u"Transferências da União referentes à Cessão Onerosa do Bônus de Assinatura do Pré-Sal (Lei "
            "13885/2019)"_s },
        { u"1001000"_s, u"Identificação das despesas com manutenção e desenvolvimento do ensino"_s },
        { u"1002000"_s, u"Identificação das despesas com ações e serviços públicos de saúde"_s },
        { u"1070000"_s,
            u"Identificação do percentual aplicado no pagamento da remuneração dos profissionais da educação básica "
            "em efetivo exercício"_s },
        { u"1111000"_s,
            u"Benefícios Previdenciários - Poder Executivo - Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1121000"_s,
            u"Benefícios Previdenciários - Poder Legislativo - Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"2111000"_s, u"Benefícios Previdenciários - Poder Executivo - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2121000"_s, u"Benefícios Previdenciários - Poder Legislativo - Fundo em Repartição (Plano Financeiro)"_s },
        { u"3110000"_s,
            u"Identificação das Transferências da União decorrentes de emedas parlamentares individuais"_s },
        { u"3110800"_s,
            u"Identificação das Transferências da União decorrentes de emendas parlamentares individuais recebidas "
            "para enfrentamento do Coronavírus"_s },
        { u"3120000"_s, u"Identificação das Transferências da União decorrentes de emedas parlamentares de bancada"_s },
        { u"3120800"_s,
            u"Identificação das Transferências da União decorrentes de emendas parlamentares de bancada recebidas "
            "para enfrentamento do Coronavírus"_s },
        { u"3210000"_s,
            u"Identificação das Transferências dos Estados decorrentes de emendas parlamentares individuais"_s },
        { u"3220000"_s,
            u"Identificação das Transferências dos Estados decorrentes de emendas parlamentares de bancada"_s } };
}

Descricoes textosDetalhesDesde2024()
{
    Descricoes textos = textosDetalhes2023();
    // Two kinds of entry are mixed here: 0000604 and 0000801 replace the 2023 wording, the other
    // seven belong to details that start in 2024 or 2025.
    textos.insert({ { u"0000604"_s,
                        u"Identificação opcional das despesas com Ações de Saúde na Atenção de Média e Alta "
                        "Complexidade Ambulatorial e Hospitalar. Identificação associada às fonte 600 ou 601"_s },
        { u"0000801"_s,
            u"Apoio financeiro para mitigação dos efeitos financeiros decorrentes da pandemia causada pelo "
            "Coronavírus"_s },
        { u"0000699"_s, u"Serviços Públicos de Saúde - Outros Programas"_s },
        { u"0000702"_s,
            u"Auxílio financeiro aos municípios para compensação de perdas (Fethab Diesel) - Decreto Estadual n. "
            "1354/2025"_s },
        { u"0000805"_s,
            u"Transferências de recursos em razão da redução das receitas do FPM (Art. 1, VI, LC 201/2023)"_s },
        { u"1001750"_s, u"Recursos de emendas parlamentares municipais - Aplicados em MDE"_s },
        { u"1002750"_s, u"Recursos de emendas parlamentares municipais - Aplicados em ASPS"_s },
        { u"3130000"_s,
            u"Identificação das Transferências da União decorrentes de emedas parlamentares de comissão"_s },
        { u"3140000"_s,
            u"Identificação das Transferências da União decorrentes de emedas parlamentares de relator"_s } });
    return textos;
}

// Each list of the branches from 2019 on: CDSAUX reopened on its query with the table's key as local index.
void lista(SeedingRun &run, Tabela tabela, const QString &sql, const QString &chave, const Lista &linhas)
{
    run.fecha();
    // With Guarda::Nenhuma the block brings no check of its own, so the caller must have decided
    // that the list is due, as secaoMT does before its first call.
    run.bloco({ tabela, Guarda::Nenhuma, sql, linhas, chave });
}

void comunsDesde2023(SeedingRun &run)
{
    lista(run, Tabela::Foninduso, u"SELECT * FROM FONINDUSO"_s, u"FONINDUSO"_s,
        { { u"1"_s, u"Recursos Livres (Não Vinculados)"_s }, { u"2"_s, u"Recursos Vinculados à Educação"_s },
            { u"3"_s, u"Recursos Vinculados à Saude"_s }, { u"4"_s, u"Recursos Vinculados à Assistência Social"_s },
            { u"5"_s, u"Demais Vinculações Decorrentes de Transferências"_s },
            { u"6"_s, u"Demais Vinculações Legais"_s }, { u"7"_s, u"Recursos Vinculados à Previdência Social"_s },
            { u"8"_s, u"Recursos Extraorçamentários"_s }, { u"9"_s, u"Outras Vinculações"_s } });
    // Unlike the use rows above, group rows leave the second field null and carry their text in
    // the third; a row written in the other shape would put its text in the wrong field.
    lista(run, Tabela::Fongrupo, u"SELECT * FROM FONGRUPO"_s, u"FONGRUPO"_s,
        { { u"1"_s, QString(), u"Recursos do Exercício Corrente"_s },
            { u"2"_s, QString(), u"Recursos de Exercícios Anteriores"_s },
            { u"9"_s, QString(), u"Recursos Condicionados"_s } });
}

// Takes no year: it returns the full list with start years set on some rows. The inner call
// handles 720 and 721, the outer one the six sources of 2025, and no code is in both.
Lista fontesDoAno()
{
    return aPartirDe(aPartirDe(codigosFonte(fontesDesde2023, u"P"_s, u"N"_s, gruposDesde2022(), textosFontes()), 2024,
                         fontesDesde2024),
        2025, fontesDesde2025);
}

// Up to 2018, only on a database without detail codes: the unused codes removed (kept to the session's database
// number), the groups renumbered to three digits, then the state's lists.
void ate2018(SeedingRun &run, int ano)
{
    // Any row in FONRO ends the work here, so the deletes below do not touch a database that
    // already has details.
    if (run.contagem(u"SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO  "_s) != 0)
        return;
    const QString daSessao = run.filtroDB(QString(), u"AND"_s);
    // Table and key column have the same name in all three cases, so one word serves as both. The
    // deletes must come before the lists are written: new codes that the four tables do not use
    // yet would be removed again.
    for (const QString &campo : { u"FONINDUSO"_s, u"FONGRUPO"_s, u"FONCODIGO"_s }) {
        QStringList condicoes;
        // A code is removed if none of the four tables uses it, for example FONGRUPO NOT IN
        // (SELECT FONGRUPO FROM PPA_ACOES) and the same for the other three. In SQL a NULL among
        // the subquery's values keeps NOT IN from being true, so nothing is deleted then.
        for (const QString &tabela : { u"PPA_ACOES"_s, u"DESCON"_s, u"RECORC"_s, u"DESORC"_s })
            condicoes << campo + u" NOT IN (SELECT "_s + campo + u" FROM "_s + tabela + u") "_s;
        run.executa(u"DELETE FROM "_s + campo + u" where "_s + condicoes.join(u" AND "_s) + daSessao);
    }
    run.carrega(u"select * from foninduso"_s);
    run.escreve(Tabela::Foninduso, conforme(usosAte2018(), ano));
    run.fecha();
    // The groups already in the table are renumbered before the state's three are written, so the
    // new rows meet codes in their final width.
    run.renumeraGrupos(u"select * from fongrupo"_s, 3);
    run.escreve(Tabela::Fongrupo,
        { { u"1"_s, u"1"_s, u"Recursos do Tesouro - Exercício Corrente"_s },
            { u"3"_s, u"91"_s, u"Recursos do Tesouro - Exercícios Anteriores"_s },
            { u"9"_s, u"3"_s, u"Recursos Condicionados"_s } });
    run.carrega(u"select * from foncodigo"_s);
    run.escreve(Tabela::Foncodigo, conforme(codigosAte2018(), ano));
    run.carrega(u"select * from FONRO"_s);
    // FONRO has to stay the last list: its rows are what the count at the top looks at, so a run
    // broken off earlier still finds the table empty and starts again.
    run.escreve(Tabela::Fonro, pares(detalhesAte2018, textosDetalhesAte2018()));
}

} // namespace

void secaoMT(SeedingRun &run)
{
    const int ano = run.exercicio();
    // Runs before the closing object below exists. The set it leaves open is closed when that
    // object goes out of scope, since for these years neither branch further down applies.
    if (ano < 2019)
        ate2018(run, ano);
    struct Fecha
    {
        SeedingRun &run;
        ~Fecha() { run.fecha(); }
    } fecha { run };
    // The years 2021 and 2022 fall in neither branch and get no list.
    if (ano == 2019 || ano == 2020) {
        // Each guard asks for a row by code and by its text in upper case: 021000 as in
        // textosDetalhes2019, 37 as in textosCodigos2019. If a text is reworded there and not
        // here, the guard no longer matches and the lists are written at every run.
        const QString guarda = ano == 2019
            ? u"SELECT * FROM FONRO WHERE FONRO = '021000' AND UPPER(DESCRICAO) = 'ATENÇÃO ESPECIALIZADA'"_s
            : u"SELECT * FROM FONCODIGO WHERE FONCODIGO = '37'  AND UPPER(FONCODIGODESC) = 'TRANSFERÊNCIAS DA UNIÃO "
              "REFERENTE À CESSÃO ONEROSA - PRÉ-SAL - LEI N. 13.885/2019'"_s;
        if (run.encontra(guarda))
            return;
        lista(run, Tabela::Foninduso, u"SELECT * FROM FONINDUSO"_s, u"FONINDUSO"_s, usos2019());
        lista(run, Tabela::Fongrupo, u"SELECT * FROM FONGRUPO"_s, u"FONGRUPO"_s, grupos2019());
        Descricoes textos = textosCodigos2019();
        if (ano == 2020) {
            // Goes into the local map alone: 24 gets a wording limited to agreements with the
            // União, and 33 to 36 are codes that codigos2020 has and codigos2019 lacks.
            textos.insert(
                { { u"24"_s,
                      u"Outras Transferências de Convênios ou Contratos de Repasse da União (não relacionados "
                      "à Educação/Saúde/Assist. Social)"_s },
                    { u"33"_s,
                        u"Outras Transferências de Convênios ou Contratos de Repasse do Estado (não relacionados à "
                        "educação/saúde/assistência social)"_s },
                    { u"34"_s, u"Transferência da União Referente a Royalties do Petróleo"_s },
                    { u"35"_s, u"Transferência dos Estados Referente a Royalties do Petróleo"_s },
                    { u"36"_s, u"Recursos Vinculados ao Trânsito"_s } });
        }
        lista(run, Tabela::Foncodigo, u"SELECT * FROM FONCODIGO"_s, u"FONCODIGO"_s,
            codigosFonteMT(ano == 2019 ? codigos2019 : codigos2020, textos));
        // For 2020 the details of 2019 come first, with the new text for 070000, and the six added
        // ones follow.
        const Lista detalhes = ano == 2019
            ? pares(detalhes2019, textosDetalhes2019())
            : pares(detalhes2019, textosDetalhes2020()) + pares(detalhes2020, textosDetalhes2020());
        lista(run, Tabela::Fonro, u"SELECT * FROM FONRO"_s, u"FONRO"_s, detalhes);
    } else if (ano >= 2023) {
        if (ano == 2023) {
            // Both rows must be found for the work to be skipped, and the second query runs just
            // when the first has matched. The patterns stop before the accented letter of NÃO, so
            // they do not depend on how upper() treats it.
            const bool com502 = run.encontra(
                u"SELECT * FROM FONCODIGO WHERE FONCODIGO = '502'  AND UPPER(FONCODIGODESC) LIKE 'RECURSOS N%'"_s);
            if (com502
                && run.encontra(u"SELECT * FROM FONCODIGO WHERE FONCODIGO = '501'  AND UPPER(FONCODIGODESC) LIKE "
                                "'OUTROS RECURSOS N%'"_s))
                return;
        } else if (run.encontra(u"SELECT * FROM FONRO WHERE FONRO = '546' "_s)) {
            return;
        }
        comunsDesde2023(run);
        lista(run, Tabela::Foncodigo, u"SELECT * FROM FONCODIGO"_s, u"FONCODIGO"_s, fontesDoAno());
        // The later texts are the base for every year. For 2023 the older ones are laid over them,
        // which brings back the former wording of 0000604 and 0000801; the codes that the 2023 map
        // lacks keep their later text.
        Descricoes textos = textosDetalhesDesde2024();
        if (ano == 2023)
            textos.insert(textosDetalhes2023());
        Lista detalhes = pares(detalhesDesde2023, textos);
        // The rows are all built first and get their start years here, 2024 for four details and
        // 2025 for three. A code missing from both lists is open from 2023.
        detalhes = aPartirDe(aPartirDe(std::move(detalhes), 2024, detalhesSomenteDesde2024), 2025, detalhesDesde2025);
        lista(run, Tabela::Fonro, u"SELECT * FROM FONRO"_s, u"FONRO"_s, detalhes);
    }
}

} // namespace validation::seeding
