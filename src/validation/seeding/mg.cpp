// Minas Gerais: the state court's layout. Up to 2022 the old two-digit source groups, the use indicators 0 to 4,
// the detail codes 01 and 02 and the year's application groups, rebuilt after removing what nothing uses; from 2023
// the national classification with the state's detail codes.
#include "seeding.h"

#include <QMap>

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

using Grupos = QMap<QString, QString>;

const Grupos &aplicacoes2019()
{
    static const Grupos grupos {
        { u"000"_s, u"RECURSOS ORDINÁRIOS"_s },
        { u"001"_s, u"EDUCAÇÃO 25%"_s },
        { u"002"_s, u"SAÚDE 15%"_s },
        { u"003"_s, u"CONTRIBUIÇÃO AO RPPS"_s },
        { u"012"_s, u"SERVIÇOS DE SAÚDE"_s },
        { u"013"_s, u"SERVIÇOS DE EDUCAÇÃO"_s },
        { u"016"_s, u"CIDE"_s },
        { u"017"_s, u"ILUMINAÇÃO PÚBLICA - COSIP"_s },
        { u"018"_s, u"FUNDEB 60%"_s },
        { u"019"_s, u"FUNDEB 40%"_s },
        { u"022"_s, u"CONVÊNIOS VINCULADOS A EDUCAÇÃO"_s },
        { u"023"_s, u"CONVÊNIOS VINCULADOS A SAÚDE"_s },
        { u"024"_s, u"DEMAIS CONVÊNIOS"_s },
        { u"029"_s, u"FNAS - FUNDO NACIONAL DE ASSISTÊNCIA SOCIAL"_s },
        { u"042"_s, u"CONVÊNIOS VINCULADOS A ASSISTÊNCIA SOCIAL"_s },
        { u"043"_s, u"PDDE"_s },
        { u"044"_s, u"PNAE"_s },
        { u"045"_s, u"PNATE"_s },
        { u"046"_s, u"OUTRAS TRANSFERÊNCIAS DO FNDE"_s },
        { u"047"_s, u"SALÁRIO EDUCAÇÃO"_s },
        { u"048"_s, u"SUS - BLOCO DE ATENÇÃO"_s },
        { u"049"_s, u"SUS - BLOCO DE MÉDIA A ALTA COMPLEXIDADE"_s },
        { u"050"_s, u"SUS - BLOCO DE VIGILÂNCIA EM SAÚDE"_s },
        { u"051"_s, u"SUS - BLOCO DE ASSISTÊNCIA FARMACÊUTICA"_s },
        { u"052"_s, u"SUS - BLOCO GESTÃO DO SUS"_s },
        { u"053"_s, u"SUS - BLOCO INVESTIMENTO"_s },
        { u"054"_s, u"OUTRAS TRANSFERÊNCIAS DO SUS"_s },
        { u"055"_s, u"FES - FUNDO ESTADUAL DE SAÚDE"_s },
        { u"056"_s, u"FEAS - FUNDO ESTADUAL DE ASSISTÊNCIA SOCIAL"_s },
        { u"057"_s, u"MULTAS DE TRÂNSITO"_s },
        { u"058"_s, u"CONTRIBUIÇÃO PARA SAÚDE DOS SERVIDORES"_s },
        { u"088"_s, u"DISP. CX DE RP VINC. SAÚDE POST. CANC."_s },
        { u"089"_s, u"DISP. CX DE RP VINC. EDUCAÇÃO POST. CANC."_s },
        { u"090"_s, u"OPERAÇÃO DE CRÉDITO INTERNA"_s },
        { u"091"_s, u"OPERAÇÃO DE CRÉDITO EXTERNA"_s },
        { u"092"_s, u"ALIENAÇÃO DE BENS"_s },
        { u"093"_s, u"OUTRAS RECEITAS NÃO PRIMÁRIAS"_s },
    };
    return grupos;
}

// Each year's groups: the year before's, renamed, without the dropped ones, with the new ones in code order.
Grupos aplicacoes(int ano)
{
    Grupos grupos = aplicacoes2019();
    if (ano < 2020)
        return grupos;
    for (const QString &grupo : codigos("048, 049, 050, 051, 052"))
        grupos.remove(grupo);
    grupos.insert({ { u"053"_s, u"TRANSF.DE RECURSOS DO SUS - BLOCO INVESTIMENTO"_s },
        { u"005"_s, u"TAXA DE ADMINISTRAÇÃO RPPS"_s },
        { u"006"_s, u"TRANSF.RECURSOS PROGR.ESTADUAL DE TRANSP.ESCOLAR(PTE)"_s },
        { u"007"_s, u"PRECATÓRIOS DO FUNDEF"_s }, { u"008"_s, u"COMPENSAÇÃO FINANC.RECURSOS MINERAIS(CFEM)"_s },
        { u"059"_s, u"TRANSF.DE RECURSOS DO SUS - BLOCO DE CUSTEIO DAS AÇÕES"_s },
        { u"060"_s, u"TRANSF.UNIÃO-BÔNUS ASS.CONTR. PART.PROD."_s },
        { u"061"_s, u"AUX.FINAN.COVID19 P/ APLIC.SAU.ASS.SOCI"_s },
        { u"062"_s, u"TRANSF.P/.APLIC.ACOES.EMERG.SETOR.CULTUR"_s } });
    if (ano < 2021)
        return grupos;
    grupos.insert({ { u"018"_s, u"FUNDEB 70%"_s }, { u"019"_s, u"FUNDEB 30%"_s },
        { u"024"_s, u"OUTRAS TRANSFERÊNCIAS DE CONVÊNIOS"_s },
        { u"053"_s, u"TRANSF.DE RECUR. SUS-BLOCO ESTRUTURAÇÃO"_s },
        { u"059"_s, u"TRANSF.DE RECUR. SUS-BLOCO DE MANUTENÇÃO"_s },
        { u"030"_s, u"TRANSF. ACORDO JUDICIAL -BARRAGEM FUNDÃO"_s },
        { u"063"_s, u"TRANSF. DE CONV. VINC. SEGURANÇA PÚBLICA"_s },
        { u"064"_s, u"EMENDAS PARLAMENTARES - TRANSF. ESPECIAL"_s }, { u"065"_s, u"OUTROS RECURSOS VINCULADOS"_s },
        { u"066"_s, u"TRANSF.FUNDEB-REMUN. PROFISS. ED. BASICA"_s },
        { u"067"_s, u"TRANSF.FUNDEB-OUTRAS DESPESAS ED. BASICA"_s },
        { u"068"_s, u"TRANSF. ESPECIAL DO ESTADO - BRUMADINHO"_s } });
    if (ano < 2022)
        return grupos;
    grupos.insert({ { u"000"_s, u"RECURSOS NÃO VINCULADOS DE IMPOSTOS"_s },
        { u"003"_s, u"RECURSOS VINCUL. AO RPPS - CAPITALIZAÇÃO"_s },
        { u"022"_s, u"TRANSF. CONVE. E REPASSES VINC. EDUCAÇÃO"_s },
        { u"023"_s, u"TRANSF. CONVE. E REPASSES VINC. SAÚDE"_s }, { u"064"_s, u"TRANSFERÊNCIA ESPECIAL DA UNIÃO"_s },
        { u"004"_s, u"RECURSOS VINCUL. AO RPPS - REPARTIÇÃO"_s },
        { u"020"_s, u"TRANSF. RECUR. ESTADO P/ PROG. EDUCAÇÃO"_s }, { u"021"_s, u"TRANSF. FUNDO A FUNDO - SUS"_s },
        { u"031"_s, u"REPASSE P/ FUNDOS MUNICIP. DE SANEAMENTO"_s },
        { u"032"_s, u"TRANSF.GOV.FEDERAL DEST.VENC.AGENTES COMUNIT.SAÚDE"_s },
        { u"033"_s, u"TRANSF.DEST.SETOR CULT.LC 195/22-ART 5º AUDIOVISUAL"_s },
        { u"034"_s, u"TRANSF.DEST.SETOR CULT.LC 195/22-ART 8º DEMAIS"_s },
        { u"035"_s, u"ASSIST.FIN.TRANSP.COLETIVO ART 5º,INC.IV,EC 123/22"_s },
        { u"036"_s, u"AUX.FIN.-CRÉD.TRIBUT.ICMS-ART 5º,INC.V, EC 123/22"_s },
        { u"069"_s, u"TRANSFERÊNCIA ESPECIAL DOS ESTADOS"_s }, { u"070"_s, u"OUTROS RECURSOS NÃO VINCULADOS"_s },
        { u"071"_s, u"TRANSF. DO ESTADO - CONVÊNIOS EDUCAÇÃO"_s },
        { u"072"_s, u"TRANSF. DE MUNIC. - CONVÊNIOS EDUCAÇÃO"_s },
        { u"073"_s, u"TRANSF. OUTRAS ENTI - CONVÊNIOS EDUCAÇÃO"_s }, { u"074"_s, u"OPERAÇÕES DE CRÉDITO - EDUCAÇÃO"_s },
        { u"075"_s, u"ROYALTIES PETRÓL. E GÁS NATU. - EDUCAÇÃO"_s },
        { u"076"_s, u"TRANSF. DO ESTADO - CONVÊNIOS SAÚDE"_s }, { u"077"_s, u"TRANSF. DE MUNIC. - CONVÊNIOS SAÚDE"_s },
        { u"078"_s, u"TRANSF. OUTRAS ENTI - CONVÊNIOS SAÚDE"_s }, { u"079"_s, u"OPERAÇÕES DE CRÉDITO - SAÚDE"_s },
        { u"080"_s, u"ROYALTIES PETRÓL. E GÁS NATU. - SAÚDE"_s },
        { u"081"_s, u"OUTRAS TRANSF. DE CONVÊNIOS DOS ESTADOS"_s },
        { u"082"_s, u"OUTRAS TRANSF. DE CONVÊNIOS DOS MUNIC."_s },
        { u"083"_s, u"OUTRAS TRANSF. DE CONVÊ. DE OUTRAS ENTI."_s },
        { u"084"_s, u"TRANSF. UNIÃO - RECURSOS HÍDRICOS"_s }, { u"085"_s, u"RECURSOS DE TAXAS E CONTRIBUIÇÕES"_s },
        { u"086"_s, u"TRANSF. UNIÃO - ROYALTIES PETRÓL. E GÁS"_s },
        { u"087"_s, u"TRANSF ESTADOS - ROYALTIES PETRÓL. E GÁS"_s } });
    return grupos;
}

Lista vinculosDoAno(int ano)
{
    Lista linhas;
    const Grupos grupos = aplicacoes(ano);
    for (auto grupo = grupos.cbegin(); grupo != grupos.cend(); ++grupo)
        linhas.push_back({ grupo.key(), grupo.value() });
    return linhas;
}

void legado(SeedingRun &run, int ano)
{
    const QString filtro = run.filtroDB({}, u"AND"_s);
    for (const char *tabela : { "FONINDUSO", "FONGRUPO", "FONCODIGO" })
        run.executa(semUso(QLatin1String(tabela), false, u"where"_s) + filtro);

    run.bloco({ Tabela::Foninduso, Guarda::Nenhuma, u"select * from foninduso"_s,
        { { u"0"_s, u"ORDINÁRIO"_s }, { u"1"_s, u"SAÚDE"_s }, { u"2"_s, u"EDUCAÇÃO"_s },
            { u"3"_s, u"ASSISTÊNCIA SOCIAL"_s }, { u"4"_s, u"DEMAIS VÍNCULOS"_s } } });

    // The groups that stay take at least two digits (5 becomes "05"); only the session's rows in the multi-database
    // layout.
    run.renumeraGrupos(u"select * from fongrupo"_s, 2, {});
    run.escreve(Tabela::Fongrupo,
        { { u"00"_s, {}, u"RECURSOS ORDINÁRIOS"_s }, { u"10"_s, {}, u"SAÚDE 15%"_s },
            { u"11"_s, {}, u"SUS - SISTEMA ÚNICO DE SAÚDE"_s }, { u"12"_s, {}, u"FES - FUNDO ESTADUAL DE SAÚDE"_s },
            { u"13"_s, {}, u"CONVÊNIOS VINCULADOS A SAÚDE"_s }, { u"14"_s, {}, u"OUTROS VÍNCULOS SAÚDE"_s },
            { u"20"_s, {}, u"ENSINO - 25%"_s }, { u"21"_s, {}, u"FUNDEB"_s }, { u"22"_s, {}, u"FNDE"_s },
            { u"23"_s, {}, u"SEEMG"_s }, { u"24"_s, {}, u"CONVÊNIOS VINCULADOS A EDUCAÇÃO"_s },
            { u"25"_s, {}, u"OUTROS VÍNCULOS DA EDUCAÇÃO"_s }, { u"30"_s, {}, u"FNAS"_s }, { u"31"_s, {}, u"FEAS"_s },
            { u"32"_s, {}, u"CONVÊNIOS VINCULADOS A ASSISTÊNCIA SOCIAL"_s },
            { u"40"_s, {}, u"DEMAIS RECURSOS VINCULADOS"_s } });

    run.bloco({ Tabela::Foncodigo, Guarda::Nenhuma, u"select * from foncodigo"_s,
        { { u"01"_s, u"P"_s, u"RECURSOS DO EXERCÍCIO"_s, u"N"_s },
            { u"02"_s, u"P"_s, u"RECURSOS DO EXERCÍCIO ANTERIOR"_s, u"N"_s } } });

    const QString excluiCodigos = run.contagem(u"SELECT CAST(COUNT(VINCODIGO) AS INTEGER) Q FROM VINCODIGO WHERE "
                                               "VINGRUPO='088' "_s,
                                      u"Q"_s)
            > 0
        ? u"DELETE FROM VINCODIGO WHERE VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM EXTRA) AND "
          "VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM DESCON) AND VINGRUPO||VINCODIGO NOT IN (SELECT "
          "VINGRUPO||VINCODIGO FROM RECORC) AND VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM DESORC) "_s
        : u"DELETE FROM VINCODIGO WHERE VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM EXTRA) AND "
          "PADRAO='S' "_s;
    try {
        run.executa(excluiCodigos + filtro);
    } catch (const std::exception &) {
        // A code that cannot be removed stays; the groups are cleaned all the same.
    }
    run.executa(u"DELETE FROM VINGRUPO WHERE VINGRUPO NOT IN (SELECT VINGRUPO FROM VINCODIGO)"_s + filtro);

    run.escreve(Tabela::Vingrupo, vinculosDoAno(ano));
}

const char *const gruposDesde2023
    = "500, 501, 502, 503, 540, 541, 542, 543, 544, 545, 546, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, "
      "576, 599, 600, 601, 602, 603, 604, 605, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 662, 665, 669, "
      "700, 701, 702, 703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 714, 715, 716, 717, 718, 719, 720, 721, 747, "
      "748, 749, 750, 751, 752, 753, 754, 755, 756, 757, 758, 759, 761, 799, 800, 801, 802, 804, 862, 869, 880, 898, "
      "899";
const char *const marcasDesde2023
    = "0000, 1001, 1002, 1010, 1070, 1071, 1072, 1111, 1121, 2111, 2121, 3101, 3110, 3111, "
      "3120, 3121, 3130, 3140, 3201, 3202, 3210, 3211, 3220, 3221, 5001, 7000, 7001, "
      "7002, 7003";

Lista gruposNacionais(int ano)
{
    const Descricoes &nacionais = nomesNacionais2023();
    Descricoes proprios { { u"546"_s, u"Transferências do FUNDEB – Complementação da União – ETI"_s },
        { u"862"_s, u"Recursos de Depósitos de Terceiros"_s }, { u"899"_s, u"Outros Recursos Vinculados"_s } };
    for (const QString &grupo : codigos("600, 601, 602, 603")) {
        QString texto = nacionais.value(grupo);
        texto.remove(0, texto.startsWith(u"Transferências Fundo a Fundo"_s) ? 28 : 14);
        proprios.insert(grupo, u"Transf. Fundo a Fundo"_s + texto);
    }
    Lista linhas = grupos(gruposDesde2023, nacionais, proprios);
    linhas = aPartirDe(aPartirDe(linhas, 2024, "503, 720, 721"), 2025, "545, 546, 747, 748, 757, 804, 880");
    if (ano == 2024)
        std::erase_if(linhas, [](const Linha &linha) { return linha.a == u"704"_s; });
    return linhas;
}

Lista fontesDoEstado()
{
    static const Descricoes textos {
        { u"001"_s, u"Transferências de Recursos para o Programa Estadual de Transporte Escolar (PTE)"_s },
        { u"002"_s, u"Serviços de Saúde"_s }, { u"003"_s, u"Serviços Educacionais"_s },
        { u"007"_s, u"Transferências de Convênios Vinculados à Segurança Pública"_s },
        { u"014"_s, u"Recursos Transferidos pela União destinados a Situações de Desastres Naturais"_s },
        { u"015"_s, u"Recursos Transferidos pelo Estado destinados a Situações de Desastres Naturais"_s },
        { u"000"_s, u"Não se Aplica"_s }
    };
    QStringList lista = codigos("001, 002, 003, 004, 005, 006, 007, 010, 012, 014, 015");
    for (int termo = 16; termo <= 65; ++termo)
        lista << u"%1"_s.arg(termo, 3, 10, QLatin1Char('0'));
    lista << u"000"_s;
    const QStringList vinculados = codigos("001, 002, 003, 004, 005, 006, 007, 010, 012");
    Lista linhas;
    for (const QString &codigo : lista) {
        // Codes 016 to 065 stand for the state's commitment terms and reparation projects.
        const QString texto = textos.value(codigo,
            codigo.toInt() >= 16 ? u"Termo de compromisso e projeto de reparação - código "_s + codigo
                                 : u"Detalhamento da fonte "_s + codigo);
        linhas.push_back(
            { codigo, codigo == u"000"_s ? u"S"_s : u"P"_s, texto, vinculados.contains(codigo) ? u"S"_s : u"N"_s });
    }
    return linhas;
}

Lista marcas()
{
    Descricoes textos = marcasDetalhe();
    textos.insert(u"0000"_s, u"Não se Aplica"_s);
    textos.insert(
        u"7000"_s, u"Identificação das Transferências da União decorrentes de emendas parlamentares não impositivas"_s);
    textos.insert(u"7001"_s,
        u"Identificação das Transferências do Estado decorrentes de emendas parlamentares não impositivas"_s);
    textos.insert(u"7002"_s,
        u"Identificação das Transferências da União decorrentes de emendas parlamentares não impositivas  - "
        "calamidade pública"_s);
    textos.insert(u"7003"_s,
        u"Identificação das Transferências do Estado decorrentes de emendas parlamentares não impositivas  - "
        "calamidade pública"_s);
    return aPartirDe(pares(marcasDesde2023, textos), 2025, "3130, 3140, 5001");
}

void desde2023(SeedingRun &run, int ano)
{
    const bool vazio = run.abre(ano < 2025 ? u"select * from FONRO where FONRO = '1010' "_s
                                           : u"select * from FONRO where FONRO = '1071' "_s)
        || run.abre(u"select FONGRUPO from FONGRUPO where FONGRUPO = '546' "_s)
        || run.abre(u"select * from FONCODIGO where FONCODIGO = '030' "_s)
        || run.abre(u"select * from FONCODIGO where FONCODIGO = '059' "_s);
    if (!vazio)
        return;
    run.bloco({ Tabela::Foninduso, Guarda::Nenhuma, u"select * from foninduso "_s,
        { { u"1"_s, u"Recursos do Exercício Corrente"_s }, { u"2"_s, u"Recursos de Exercícios Anteriores"_s } } });
    run.bloco({ Tabela::Fongrupo, Guarda::Nenhuma, u"select * from fongrupo "_s, gruposNacionais(ano) });
    run.bloco({ Tabela::Foncodigo, Guarda::Nenhuma, u"select * from FONCODIGO"_s, fontesDoEstado() });
    run.bloco({ Tabela::Fonro, Guarda::Nenhuma, u"select * from FONRO "_s, marcas() });
    run.escreve(Tabela::Vingrupo, { { u"999"_s, u"A definir"_s, u"A definir"_s, u"999"_s } });
}

} // namespace

void secaoMG(SeedingRun &run)
{
    const int ano = run.exercicio();
    if (ano > 2022) {
        desde2023(run, ano);
        return;
    }
    if (ano <= 2019)
        run.escreve(Tabela::Vingrupo, { { u"060"_s, u"TRANSF.UNIÃO-BÔNUS ASS.CONTR. PART.PROD."_s } });
    const QString guarda = ano <= 2019
        ? u"SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='23' "_s
        : u"SELECT CAST(COUNT(VINGRUPO) AS INTEGER) Q FROM VINGRUPO WHERE VINGRUPO='%1' "_s.arg(ano == 2020 ? u"062"_s
                : ano == 2021                                                                               ? u"030"_s
                                                                                                            : u"034"_s);
    if (run.contagem(guarda, u"Q"_s) == 0)
        legado(run, ano);
}

} // namespace validation::seeding
