// Maranhão: one-digit groups, two-digit codes and detail codes of the state's own table up to 2021; the national
// use indicators and source groups from 2022. Each exercise has one branch, run only while its count guard is 0.
#include "seeding.h"

#include "validation/codeset.h"

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

// The two-digit codes of 2018 and their texts; later years change some and add others.
const Descricoes &codigos2018()
{
    static const Descricoes tabela {
        { u"00"_s, u"Recursos Ordinários"_s },
        { u"01"_s, u"Receitas de Impostos e de Transferências de Impostos Vinc. à Educação"_s },
        { u"02"_s, u"Receitas de Impostos e de Transferências de Impostos Vinc. à Saúde"_s },
        { u"03"_s, u"Contr.para o RPPS: Patronal, dos Servidores, Compensação Financeira"_s },
        { u"05"_s, u"Complementação do FUNDEB"_s },
        { u"12"_s, u"Serviços de Saúde"_s },
        { u"13"_s, u"Serviços Educacionais"_s },
        { u"14"_s, u"Transferências de Recursos do Sistema Único de Saúde - SUS"_s },
        { u"15"_s, u"Transferências de Recursos do Fundo Nac.do Desenv.da Educação - FNDE"_s },
        { u"16"_s, u"Contribuição de Intervenção do Domínio Econômico - CIDE"_s },
        { u"17"_s, u"Contribuição para Custeio dos Serviços de Iluminação Pública - COSIP"_s },
        { u"18"_s, u"Transf.do FUNDEB p/ Aplicação na Remuneração dos Prof.do Magistério"_s },
        { u"19"_s, u"Transf.do FUNDEB p/ Aplicação em Outras Despesas da Educação Básica"_s },
        { u"22"_s, u"Transferências de Convênios Vinculados à Educação"_s },
        { u"23"_s, u"Transferências de Convênios Vinculados à Saúde"_s },
        { u"24"_s, u"Transf.de Convênios - Outros (Não relac. à Educ.Saúde e Assist.Social)"_s },
        { u"25"_s, u"Transf.de Convênios Vinculados à Assistência Social"_s },
        { u"29"_s, u"Transf.de Recursos do Fundo Nac.de Assistência Social (FNAS)"_s },
        { u"30"_s, u"Transferências de Recursos do Estado para a Saúde"_s },
        { u"31"_s, u"Transferências de Recursos do Estado para a Assistência Social"_s },
        { u"40"_s, u"Receitas Extra-Orçamentárias"_s },
        { u"90"_s, u"Operações de Créditos Internas"_s },
        { u"91"_s, u"Operações de Crédito Externas"_s },
        { u"92"_s, u"Alienação de Bens"_s },
        { u"93"_s, u"Outras Receitas Não Primárias"_s },
    };
    return tabela;
}

const Descricoes &codigos2019()
{
    static const Descricoes tabela = [] {
        Descricoes textos = codigos2018();
        textos.insert(u"04"_s, u"Recursos vinculados ao RPPS - Taxa de Administração"_s);
        textos.insert(u"30"_s, u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Estadual"_s);
        textos.insert(
            u"31"_s, u"Transferências Fundo a Fundo de Recursos do SUS provenientes dos Governos Municipais "_s);
        textos.insert(u"32"_s, u"Outros Recursos Vinculados à Saúde"_s);
        textos.insert(u"33"_s, u"Recursos vinculados ao RPPS - Taxa de Administração"_s);
        textos.insert(u"35"_s, u"Cessão Onerosa do Bônus de Assinatura do Pré-Sal"_s);
        return textos;
    }();
    return tabela;
}

const Descricoes &codigos2020()
{
    static const Descricoes tabela = [] {
        Descricoes textos = codigos2019();
        textos.insert(u"31"_s, u"Transferências de Recursos do Estado para a Assistência Social "_s);
        textos.insert(u"33"_s, u"Outros Recursos Vinculados à Educação"_s);
        textos.insert(u"34"_s, u"Transferências Fundo a Fundo de Recursos do SUS"_s);
        return textos;
    }();
    return tabela;
}

const char *const listaCodigos2018
    = "00, 01, 02, 03, 05, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25, 29, 30, 31, 40, 90, 91, 92, 93";
const char *const listaCodigos2019 = "00, 01, 02, 03, 04, 05, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25, 29, 30, "
                                     "31, 32, 33, 35, 40, 90, 91, 92, 93";
const char *const listaCodigos2020 = "00, 01, 02, 03, 04, 05, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25, 29, 30, "
                                     "31, 32, 33, 34, 35, 40, 90, 91, 92, 93";

// Codes 00 to 40 are primary; 90 to 93 secondary. Linked unless named as not linked.
Lista codigosFonteMA(const char *lista, const Descricoes &textos, const QStringList &naoVinculados)
{
    Lista linhas;
    for (const QString &codigo : codigos(lista)) {
        linhas.push_back({ codigo, codigo.startsWith(u'9') ? u"S"_s : u"P"_s, textos.value(codigo),
            naoVinculados.contains(codigo) ? u"N"_s : u"S"_s });
    }
    return linhas;
}

const Descricoes &detalhes2018()
{
    static const Descricoes tabela {
        { u"0"_s, u"Sem detalhamento"_s },
        { u"8"_s, u"Transferências do SUS para a Atenção Básica"_s },
        { u"9"_s, u"Transferência do SUS para Atenção de Média e Alta Complexidade Ambulatorial e Hospitalar"_s },
        { u"10"_s, u"Transferências do SUS para a Vigilância em Saúde"_s },
        { u"11"_s, u"Transferência do SUS para Assistência Farmacêutica"_s },
        { u"12"_s, u"Transferência do SUS para Gestão do SUS"_s },
        { u"13"_s, u"Transferência  para Investimentos na Rede de Serviços de Saúde"_s },
        { u"14"_s, u"Outras Transferências de Recursos do SUS"_s },
        { u"15"_s, u"Complementação do FUNDEB - 60%"_s },
        { u"16"_s, u"Complementação do FUNDEB - 40%"_s },
        { u"21"_s, u"Operações de Créditos Internas para Programas da Educação Básica"_s },
        { u"22"_s, u"Operações de Créditos Internas para Programas da Assistência Social"_s },
        { u"23"_s, u"Operações de Créditos Internas para Programas da Saúde"_s },
        { u"24"_s, u"Operações de Créditos Internas - Outros Programas"_s },
        { u"25"_s, u"Operações de Créditos Externas para Programas da Educação Básica"_s },
        { u"26"_s, u"Operações de Créditos Externas para Programas da Assistência Social"_s },
        { u"27"_s, u"Operações de Créditos Externas para Programas da Saúde"_s },
        { u"28"_s, u"Operações de Créditos Externas - Outros Programas"_s },
        { u"49"_s, u"Transferências do Salário-Educação"_s },
        { u"50"_s, u"Transferências de Referentes ao Programa Dinheiro Direto na Escola (PDDE)"_s },
        { u"51"_s,
            u"Transferências de Recursos do FNDE Referentes ao Programa Nacional de Alimentação Escolar (PNAE)"_s },
        { u"52"_s,
            u"Transferências de Recursos do FNDE Referentes ao Progama Nacional de Apoio ao Transporte Escolar "
            "(PNATE)"_s },
        { u"53"_s, u"Outras Transferências de Recursos do FNDE"_s },
        { u"54"_s, u"Transferências de Convênios da União - Educação"_s },
        { u"55"_s, u"Transferências de Convênios do Estado - Educação"_s },
        { u"56"_s, u"Transferências de Convênios dos Municípios - Educação"_s },
        { u"57"_s, u"Transferências de Convênios de Outras Instituições - Educação"_s },
    };
    return tabela;
}

const Descricoes &detalhes2019()
{
    static const Descricoes tabela = [] {
        Descricoes textos = detalhes2018();
        textos.insert(u"1"_s,
            u"Transf.Fundo a Fundo Recursos do SUS do Governo Federal-Bloco de Custeio das Ações e Serviços Públicos "
            "de Saúde"_s);
        textos.insert(u"2"_s,
            u"Transf.Fundo a Fundo Recursos do SUS Do Governo Federal - Bloco de Investimento na Rede de Serviços "
            "Públicos de Saúde"_s);
        textos.insert(u"54"_s, u"Transferências de Convênios da União"_s);
        textos.insert(u"55"_s, u"Transferências de Convênios do Estado"_s);
        textos.insert(u"56"_s, u"Transferências de Convênios dos Municípios"_s);
        textos.insert(u"57"_s, u"Transferências de Convênios de Outras Instituições"_s);
        textos.insert(u"99"_s, u"Outras aplicações"_s);
        return textos;
    }();
    return tabela;
}

const char *const listaDetalhes2018 = "0, 8, 9, 10, 11, 12, 13, 14, 15, 16, 21, 22, 23, 24, 25, 26, 27, 28, 49, 50, "
                                      "51, 52, 53, 54, 55, 56, 57";
const char *const listaDetalhes2019
    = "0, 1, 2, 10, 15, 16, 21, 22, 23, 24, 25, 26, 27, 28, 49, 50, 51, 52, 53, 54, 55, 56, 57, 99";

// 2020: "0", the group digit, the two-digit code and a six-digit detail.
const char *const listaDetalhes2020
    = "0100000000, 0101000000, 0102000000, 0105000015, 0105000016, 0114000001, 0114000002, 0115000049, 0115000050, "
      "0115000051, 0115000052, 0115000053, 0115000054, 0115000055, 0115000056, 0115000057, 0115000058, 0115000059, "
      "0116000000, 0117000000, 0118000000, 0119000000, 0122000054, 0122000055, 0122000056, 0122000057, 0123000054, "
      "0123000055, 0123000056, 0123000057, 0124000054, 0124000055, 0124000056, 0124000057, 0125000054, 0125000055, "
      "0125000056, 0125000057, 0129000000, 0130000000, 0131000000, 0132000000, 0133000000, 0134000000, 0135000000, "
      "0135000001, 0135000099, 0140000000, 0190000021, 0190000022, 0190000023, 0190000024, 0191000025, 0191000026, "
      "0191000027, 0191000028, 0192000000, 0193000000, 0200000000, 0203000000, 0204000000, 0212000000, 0213000000, "
      "0224000054, 0224000055, 0292000000, 0293000000";

// A 2020 detail code's text: its code's when the detail is zero; the detail's own text where the table has one
// (an agreement's origin under its code's text); otherwise its code's text and the detail's number.
Lista detalhes2020()
{
    static const Descricoes proprios {
        { u"0100000000"_s, u"Recursos Ordinários"_s },
        { u"0135000000"_s, u"Cessão Onerosa do Bônus de Assinatura do Pré-Sal"_s },
        { u"0135000001"_s, u"Aplicação em Despesas Previdenciárias"_s },
        { u"0135000099"_s, u"Outras Aplicações"_s },
        { u"0200000000"_s, u"RECURSOS DE OUTRAS FONTES - EXERCÍCIO CORRENTE"_s },
        { u"0224000054"_s, u"Transferência de Convênios da União Dest. ao SAAE"_s },
        { u"0293000000"_s, u"Outras Receitas Não Primárias"_s },
    };
    Lista linhas;
    for (const QString &codigo : codigos(listaDetalhes2020)) {
        QString texto = proprios.value(codigo);
        if (texto.isEmpty()) {
            const QString doCodigo = codigos2020().value(codigo.mid(2, 2));
            const QString detalhe = QString::number(toInteger(codigo.mid(4)));
            if (detalhe == u"0")
                texto = doCodigo;
            else if (toInteger(detalhe) >= 54 && toInteger(detalhe) <= 57)
                texto = doCodigo + u" - "_s + detalhes2019().value(detalhe);
            else
                texto = detalhes2019().value(detalhe, doCodigo + u" - "_s + detalhe);
        }
        linhas.push_back({ codigo, texto });
    }
    return linhas;
}

// 2021: the current-exercise source codes (1 and the national three-digit source), then their earlier-exercise
// twins (2), which 1991 and 1992 lack.
const char *const listaFontes2021
    = "1001, 1090, 1111, 1112, 1113, 1114, 1115, 1118, 1119, 1120, 1121, 1122, 1123, 1124, 1125, 1129, 1130, 1140, "
      "1150, 1151, 1152, 1190, 1199, 1211, 1212, 1213, 1214, 1215, 1220, 1230, 1240, 1250, 1290, 1311, 1312, 1390, "
      "1410, 1420, 1430, 1450, 1510, 1520, 1530, 1540, 1610, 1620, 1630, 1910, 1920, 1930, 1940, 1950, 1961, 1962, "
      "1971, 1972, 1979, 1980, 1990, 1991, 1992";
const QString correnteMA = u" - Recursos do Exercício Corrente"_s;
const QString anterioresMA = u" - Recursos de Exercícios Anteriores"_s;
const QString texto1118 = u"Transferências do FUNDEB 70% – Complementação da União - VAAT"_s;

Lista fontes2021()
{
    static const Descricoes proprias {
        { u"1118"_s, texto1118 },
        { u"1129"_s, u"Transferências do FUNDEB - Complementação da União - VAAT - Entrada de Recursos"_s },
        { u"1199"_s, u"Recursos Oriundos de Precatórios do Fundef"_s },
        { u"1991"_s, u"Cessão Onerosa do Bônus de Assinatura do Pré-Sal"_s },
        { u"1992"_s,
            u"Auxílio Financeiro da União aos Municípios (Saúde e Assistência Social) - inciso I do Art. 5º da LC "
            "nº173/2020"_s },
        { u"1121"_s,
            u"Transferências de Recursos do FNDE Referentes ao Programa Dinheiro Direto na Escola (PDDE)"_s
                + correnteMA },
        { u"1122"_s,
            u"Transferências de Recursos do FNDE Referentes ao Programa Nacional de Alimentação Escolar(PNAE)"_s
                + correnteMA },
        { u"1123"_s,
            u"Transferências de Recursos do FNDE Referentes ao Programa Nacional de Apoio ao Transporte Escolar "
            "(PNATE)"_s
                + correnteMA },
        { u"1990"_s, u"Outras Destinações Vinculadas de Recursos"_s + correnteMA },
    };
    static const Descricoes gemeosProprios {
        { u"2121"_s,
            u"Transferências de Recursos do FNDE Referentes ao Programa Dinheiro Direto na Escola (PDDE) -Recursos de "
            "Exercícios Anteriores"_s },
        { u"2122"_s,
            u"Transferências de Recursos do FNDE Referentes ao Programa Nacional de Alimentação Escolar(PNAE) - "
            "Recursos de Exercícios Anteriores"_s },
        { u"2123"_s, u"(PNATE) - Recursos de Exercícios Anteriores"_s },
        { u"2990"_s, u"Outras Destinações Vinculadas de Recursos - Recurso"_s },
    };
    Lista atuais;
    for (const QString &codigo : codigos(listaFontes2021)) {
        const QString texto = proprias.value(codigo, gruposAte2021().value(codigo.mid(1)) + correnteMA);
        atuais.push_back({ codigo, texto });
    }
    Lista linhas = atuais;
    for (const Linha &atual : atuais) {
        if (atual.a == u"1991" || atual.a == u"1992")
            continue;
        const QString gemeo = u'2' + atual.a.mid(1);
        QString texto = atual.b;
        if (texto.endsWith(correnteMA))
            texto = texto.chopped(correnteMA.size()) + anterioresMA;
        linhas.push_back({ gemeo, gemeosProprios.value(gemeo, texto) });
    }
    return linhas;
}

const Lista &gruposAte2021MA()
{
    static const Lista linhas { { u"1"_s, u"1"_s, u"Recursos do tesouro exercício corrente"_s },
        { u"2"_s, u"2"_s, u"Recursos de outras fontes exercício corrente"_s },
        { u"3"_s, u"2"_s, u"Recursos do tesouro exercícios anteriores"_s },
        { u"6"_s, u"2"_s, u"Recursos de outras fontes exercícios anteriores"_s },
        { u"9"_s, u"2"_s, u"Recursos condicionados"_s } };
    return linhas;
}

// From 2022: the national source groups, in the wording of 2022 or of 2023.
const char *const gruposMA2022
    = "500, 501, 540, 541, 542, 543, 544, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, 576, 599, 600, 601, "
      "602, 603, 604, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 665, 669, 700, 701, 702, 703, 704, 705, "
      "706, 707, 708, 709, 710, 715, 716, 717, 718, 719, 749, 750, 751, 752, 753, 754, 755, 756, 757, 758, 759, 760, "
      "761, 799, 800, 801, 802, 803, 860, 861, 862, 869, 880, 898, 899";
const char *const gruposMA2023
    = "500, 501, 502, 540, 541, 542, 543, 544, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, 576, 599, 600, "
      "601, 602, 603, 604, 605, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 662, 665, 669, 700, 701, 702, "
      "703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 749, 750, 751, 752, 753, "
      "754, 755, 756, 757, 758, 759, 760, 761, 799, 800, 801, 802, 803, 860, 861, 862, 869, 880, 898, 899";
const char *const gruposMADesde2024
    = "500, 501, 502, 503, 540, 541, 542, 543, 544, 545, 546, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, "
      "576, 599, 600, 601, 602, 603, 604, 605, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 662, 665, 669, "
      "700, 701, 702, 703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 720, 721, "
      "722, 747, 748, 749, 750, 751, 752, 753, 754, 755, 756, 757, 758, 759, 760, 761, 762, 763, 799, 800, 801, 802, "
      "803, 804, 860, 861, 862, 863, 869, 880, 898, 899";

Descricoes textosMA2022()
{
    return { { u"500"_s, u"Recursos não vinculados de Impostos"_s }, { u"501"_s, u"Outros Recursos não Vinculados"_s },
        { u"717"_s, u"Assistência Financeira Transporte Coletivo - Art. 5º, Inciso IV, EC nº 123/2022"_s },
        { u"753"_s, u"Recursos provenientes de taxas e contribuições"_s }, { u"862"_s, u"Depósitos de terceiros"_s },
        { u"898"_s, u"Recursos não classificados – a classificar"_s }, { u"899"_s, u"Outros Recursos Vinculados"_s } };
}

Descricoes textosMA2023()
{
    return { { u"500"_s, u"Recursos não Vinculados de Impostos"_s },
        { u"753"_s, u"Recursos Provenientes de Taxas, Contribuições e Preços Públicos"_s },
        { u"862"_s, u"Recursos de Depósitos de Terceiros"_s }, { u"898"_s, u"Recursos a Classificar"_s },
        { u"899"_s, u"Outros Recursos Vinculados"_s },
        { u"711"_s, u"Demais Transferências Obrigatórias não Decorrentes de Repartições de Receitas"_s },
        { u"719"_s, u"Transferências da Política Nacional Aldir Blanc de Fomento à Cultura - Lei nº 14.399/202"_s } };
}

Descricoes textosMADesde2024()
{
    Descricoes textos = textosMA2023();
    textos.insert({ { u"503"_s, u"Apoio financeiro da União em decorrência de estado de calamidade pública."_s },
        { u"545"_s, u"Recursos de Precatórios do FUNDEB (2007- 2020)"_s },
        { u"546"_s, u"Transferências do FUNDEB - Complementação da União - ETI"_s },
        { u"720"_s,
            u"Transferências da União Referentes às participações na exploração de Petróleo e Gás Natural destinadas "
            "ao FEP - Lei 9.478/1997"_s },
        { u"721"_s, u"Transferências da União Referentes a Cessão Onerosa de Petróleo – Lei  nº 13.885/2019"_s },
        { u"722"_s, u"Transferências do Fundo de Equalização Federativa (FEF) - LC nº 212/2025 - Propag"_s },
        { u"747"_s, u"Outras vinculações de transferências da União"_s },
        { u"748"_s, u"Outras vinculações de transferências dos Estados"_s },
        { u"762"_s, u"Recursos de Alienação de Ativos - Cessão de Direitos Creditórios"_s },
        { u"763"_s, u"Recursos próprios dos estados vinculados ao Propag – LC nº 212/2025"_s },
        { u"804"_s, u"Demais Recursos Previdenciários"_s },
        { u"863"_s, u"Recursos a distribuir - Comitê Gestor IBS"_s } });
    return textos;
}

void escreveLista(SeedingRun &run, Tabela tabela, const QString &sql, const Lista &linhas)
{
    run.carrega(sql);
    run.escreve(tabela, linhas);
}

void usosMA(SeedingRun &run)
{
    escreveLista(run, Tabela::Foninduso, u"SELECT * FROM FONINDUSO"_s,
        { { u"1"_s, u"Recursos do Exercício Corrente"_s }, { u"2"_s, u"Recursos de Exercícios Anteriores"_s },
            { u"9"_s, u"Recursos Recursos condicionado"_s } });
}

// The 2018 clean-up: expense records take the group, code and detail of their first detail row when theirs is not
// among them, and what no document uses is removed. Kept to the session's database number; a record without
// detail rows keeps its own.
void limpeza2018(SeedingRun &run)
{
    const QString dt = run.filtroDB(u"DT"_s, u"AND"_s);
    const QString d = run.filtroDB(u"D"_s, u"AND"_s);
    const QString daSessao = run.filtroDB(QString(), u"AND"_s);
    for (const QString &campo : { u"FONGRUPO"_s, u"FONCODIGO"_s, u"FONRO"_s }) {
        run.executa(u"UPDATE DESCON  SET "_s + campo + u"=(SELECT FIRST 1 DT."_s + campo
            + u" FROM DESCON_DETALHE DT WHERE DT.CONTA=DESCON.CONTA"_s + dt + u") where DESCON."_s + campo
            + u" NOT IN (SELECT "_s + campo + u" FROM DESCON_DETALHE D WHERE D.CONTA=DESCON.CONTA"_s + d
            + u") AND EXISTS (SELECT 1 FROM DESCON_DETALHE D WHERE D.CONTA=DESCON.CONTA"_s + d + u") "_s
            + run.filtroDB(u"DESCON"_s, u"AND"_s));
    }
    const auto semUso = [&](const QString &campo, const QStringList &tabelas) {
        QStringList condicoes;
        for (const QString &tabela : tabelas)
            condicoes << campo + u" NOT IN (SELECT "_s + campo + u" FROM "_s + tabela + u") "_s;
        return u"DELETE FROM "_s + campo + u" where "_s + condicoes.join(u" AND "_s) + daSessao;
    };
    const QStringList documentos { u"PPA_ACOES"_s, u"EXTRA"_s, u"DESCON_DETALHE"_s, u"RECORC"_s, u"DESORC"_s };
    run.executa(semUso(u"FONGRUPO"_s, documentos));
    run.executa(semUso(u"FONCODIGO"_s, documentos));
    run.executa(semUso(u"FONRO"_s, { u"DESCON_DETALHE"_s, u"RECORC"_s, u"DESORC"_s }));
}

} // namespace

void secaoMA(SeedingRun &run)
{
    const int ano = run.exercicio();
    const auto guarda = [&](const QString &sql) { return run.contagem(sql) == 0; };
    if (ano == 2018) {
        if (!guarda(u"SELECT CAST(COUNT(FONCODIGO) AS INTEGER) Q FROM FONCODIGO WHERE FONCODIGO='90'"_s))
            return;
        limpeza2018(run);
        run.renumeraGrupos(u"select * from fongrupo"_s, 1);
        run.escreve(Tabela::Fongrupo, gruposAte2021MA());
        escreveLista(run, Tabela::Foncodigo, u"select * from foncodigo"_s,
            codigosFonteMA(listaCodigos2018, codigos2018(), { u"00"_s, u"40"_s }));
        escreveLista(run, Tabela::Fonro, u"select * from FONRO"_s, pares(listaDetalhes2018, detalhes2018()));
    } else if (ano == 2019) {
        if (!guarda(u"SELECT CAST(COUNT(FONCODIGO) AS INTEGER) Q FROM FONCODIGO WHERE FONCODIGO='35' AND "
                    "UPPER(FONCODIGODESC) LIKE '%CESSÃO ONEROSA DO BÔNUS DE ASSINATURA DO PRÉ-SAL%'  "_s))
            return;
        escreveLista(run, Tabela::Fongrupo, u"SELECT * FROM FONGRUPO"_s, gruposAte2021MA());
        escreveLista(run, Tabela::Foncodigo, u"SELECT * FROM FONCODIGO"_s,
            codigosFonteMA(listaCodigos2019, codigos2019(), { u"00"_s, u"35"_s, u"40"_s }));
        escreveLista(run, Tabela::Fonro, u"select * from FONRO"_s, pares(listaDetalhes2019, detalhes2019()));
    } else if (ano == 2020 || ano == 2021) {
        const QString guarda2020 = u"SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO=135000000 AND "
                                   "UPPER(DESCRICAO) = 'CESSÃO ONEROSA DO BÔNUS DE ASSINATURA DO PRÉ-SAL'  AND "
                                   "(EXISTS(SELECT 1 FROM FONCODIGO WHERE FONCODIGO = 35"_s
            + run.filtroDB(QString(), u"AND"_s) + u"))"_s;
        const QString guarda2021 = u"SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = 1118 AND "
                                   "UPPER(DESCRICAO) = UPPER('"_s
            + texto1118 + u"')"_s;
        if (!guarda(ano == 2020 ? guarda2020 : guarda2021))
            return;
        const Lista doisGrupos(gruposAte2021MA().begin(), gruposAte2021MA().begin() + 2);
        escreveLista(run, Tabela::Fongrupo, u"SELECT * FROM FONGRUPO"_s, doisGrupos);
        escreveLista(run, Tabela::Foncodigo, u"SELECT * FROM FONCODIGO"_s,
            codigosFonteMA(listaCodigos2020, codigos2020(), { u"00"_s, u"40"_s }));
        escreveLista(run, Tabela::Fonro, u"select * from FONRO"_s, ano == 2020 ? detalhes2020() : fontes2021());
    } else if (ano == 2022) {
        if (!guarda(u"SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='717' AND "
                    "UPPER(FONGRUPODESC) like '%FINANCEIRA%' "_s))
            return;
        usosMA(run);
        escreveLista(run, Tabela::Fongrupo, u"SELECT * FROM FONGRUPO"_s,
            grupos(gruposMA2022, nomesNacionais2022(), textosMA2022()));
    } else if (ano == 2023) {
        if (!guarda(u"SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='605' "_s))
            return;
        usosMA(run);
        escreveLista(run, Tabela::Fongrupo, u"SELECT * FROM FONGRUPO"_s,
            grupos(gruposMA2023, gruposDesde2022(), textosMA2023()));
    } else if (ano > 2023) {
        const char *marcador = ano > 2025 ? "863" : ano == 2025 ? "762" : "721";
        if (!guarda(u"SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='"_s
                + QLatin1String(marcador) + u"' "_s))
            return;
        usosMA(run);
        const Lista linhas = aPartirDe(aPartirDe(grupos(gruposMADesde2024, gruposDesde2022(), textosMADesde2024()),
                                           2025, "503, 545, 546, 722, 747, 748, 762, 763, 804"),
            2026, "863");
        escreveLista(run, Tabela::Fongrupo, u"SELECT * FROM FONGRUPO"_s, linhas);
    }
}

} // namespace validation::seeding
