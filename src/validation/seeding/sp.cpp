// São Paulo: the source groups and the application codes of the court's layout, in the form of 2023 onward
// (block A) and in the older form of 2021 and 2022 (block B).
#include "seeding.h"

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

// Application codes in list order: a group alone stands for its code 000, "260/701" for a code under its group;
// "*" marks the three FUNDEB complement codes under 260, whose form the database decides.
const char *const aplicacoesA
    = "100, 110, 111, 112, 113, 120, 121, 130, 131, 140, 141, 190, 200, 201, 202, 203, 204, 205, 206, 207, 210, 211, "
      "212, 213, 220, 221, 230, 231, 232, 233, 240, 241, 242, 243, 250, 251, 252, 253, 260, *, 261, 261/001, 261/002, "
      "261/003, 262, 262/001, 262/002, 262/003, 263, 263/001, 263/002, 263/003, 264, 265, 266, 267, 268, 269, 271, "
      "271/001, 271/002, 271/003, 272, 272/001, 272/002, 272/003, 273, 273/001, 273/002, 273/003, 274, 274/001, "
      "274/002, 274/003, 280, 281, 282, 283, 284, 285, 286, 287, 288, 291, 292, 293, 294, 295, 296, 297, 298, 299, "
      "300, 301, 302, 303, 304, 305, 307, 308, 309, 310, 311, 312, 313, 320, 330, 340, 350, 351, 360, 361, 400, 410, "
      "411, 420, 430, 440, 450, 460, 470, 500, 510, 511, 601, 602, 603, 604, 605, 606, 690, 700";
const char *const aplicacoesB
    = "100, 110, 111, 120, 121, 130, 131, 140, 141, 190, 200, 201, 202, 203, 204, 205, 206, 207, 210, 211, 212, 213, "
      "220, 221, 230, 231, 232, 233, 240, 241, 242, 243, 260, 260/701, 260/702, 261, 261/001, 261/002, 262, 262/001, "
      "262/002, 263, 263/001, 263/002, 264, 265, 266, 267, 268, 269, 271, 271/001, 271/002, 272, 272/001, 272/002, "
      "273, 273/001, 273/002, 274, 274/001, 274/002, 280, 281, 282, 283, 284, 285, 286, 287, 288, 291, 292, 293, 294, "
      "295, 296, 297, 298, 299, 300, 301, 302, 303, 304, 305, 307, 308, 309, 310, 311, 312, 320, 330, 340, 350, 351, "
      "360, 361, 400, 410, 411, 420, 430, 440, 450, 460, 470, 500, 510, 511, 600, 601, 602, 603, 604, 605, 606, 610, "
      "611, 612, 613, 614, 615, 616, 617, 618, 620, 621, 622, 700, 800, 900";

// Groups that name their code 000 themselves; "Convênios/entidades/fundos" of the area unless quoted below.
const char *const comNomeDoCodigo = "100, 112, 130, 190, 200, 210, 212, 213, 220, 230, 240, 260, 261, 300, 301, 303, "
                                    "304, 305, 308, 309, 400, 500, 800, 801, 802, 803, 900, 901";
// Groups that keep their name on the code and give a detail text.
const char *const comDetalhamento = "302, 307, 351, 361, 603, 604, 605, 606";

const QString remuneracao = u"REMUNERAÇÃO DE APLICAÇÕES FINANCEIRAS"_s;
const QString emendaUniao = u"TRANSF.UNIÃO DECORRENTES EMENDA PARL.IND"_s;
const QString emendaEstado = u"TRANSF.ESTADO DECORRENTES EMENDA PARL.IND"_s;

// The area that a group's hundreds stand for, where the layout names it.
QString area(const QString &grupo)
{
    switch (grupo.at(0).unicode()) {
    case u'1':
        return u"GERAL"_s;
    case u'2':
        return u"EDUCAÇÃO"_s;
    case u'3':
        return u"SAÚDE"_s;
    case u'4':
        return u"TRÂNSITO"_s;
    case u'6':
        return u"RPPS"_s;
    default:
        return {};
    }
}

const Descricoes &nomesGrupo()
{
    static const Descricoes nomes = [] {
        Descricoes tabela { { u"100"_s, u"GERAL TOTAL"_s }, { u"110"_s, u"GERAL"_s },
            { u"113"_s, u"CESSÃO DE DIREITOS CREDITÓRIOS-Convênios/Entidades/Fundos"_s },
            { u"190"_s, u"MOVIMENTAÇÕES EXTRAORÇAMENTÁRIAS"_s }, { u"200"_s, u"EDUCAÇÃO"_s },
            { u"260"_s, u"EDUCAÇÃO-FUNDEB"_s }, { u"300"_s, u"SAÚDE"_s }, { u"400"_s, u"TRÂNSITO"_s },
            { u"600"_s, u"REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL"_s }, { u"610"_s, u"RPPS-CONTRIBUIÇÕES"_s },
            { u"622"_s, u"RPPS-COMPENSAÇÃO PREVID.-PLANO PREVIDENCIÁRIO"_s }, { u"800"_s, emendaUniao },
            { u"801"_s, emendaEstado }, { u"802"_s, emendaUniao }, { u"803"_s, emendaEstado },
            { u"900"_s, u"TRANSF.UNIÃO DECORRENTES EMENDA PARL.BANC"_s } };
        for (const QString &grupo : codigos("111, 121, 131, 141, 211, 221, 231, 241, 253, 263, 311, 411, 511"))
            tabela.insert(grupo, remuneracao);
        return tabela;
    }();
    return nomes;
}

// A group's name: the layout's where known, else its area and number.
QString nomeGrupo(const QString &grupo)
{
    if (const auto nome = nomesGrupo().constFind(grupo); nome != nomesGrupo().cend())
        return *nome;
    const QString nomeArea = area(grupo);
    return nomeArea.isEmpty() ? u"APLICAÇÃO "_s + grupo : nomeArea + u"-APLICAÇÃO "_s + grupo;
}

QString nomeCodigo(const QString &grupo)
{
    static const Descricoes proprios { { u"100"_s, u"GERAL - Convênios/entidades/fundos"_s },
        { u"190"_s, u"MOVIMENTAÇÕES EXTRAORÇAMENTÁRIAS DETALHADA"_s },
        { u"200"_s, u"EDUCAÇÃO-Convênios/entidades/fundos"_s },
        { u"260"_s, u"EDUCAÇÃO-FUNDEB-Conv/entidades/fundos"_s },
        { u"400"_s, u"TRÂNSITO--Convênios/entidades/fundos"_s },
        { u"800"_s, u"TRANSF.UNIÃO DEC. EMENDA PARL.IND-Convênios/entidades/fundos"_s },
        { u"801"_s, u"TRANSF.ESTADO DEC. EMENDA PARL.IND-Convênios/entidades/fundos"_s },
        { u"802"_s, u"TRANSF.UNIÃO DEC. EMENDA PARL.IND-TRANSF INDIVIDUAL-Convênios/entidades/fundos"_s },
        { u"803"_s, u"TRANSF.ESTADO DEC. EMENDA PARL.IND-TRANSF INDIVIDUAL-Convênios/entidades/fundos"_s } };
    static const QStringList nomeados = codigos(comNomeDoCodigo);
    if (!nomeados.contains(grupo))
        return {};
    if (grupo == u"261"_s)
        return nomeGrupo(grupo);
    return proprios.value(grupo, nomeGrupo(grupo) + u"-Convênios/entidades/fundos"_s);
}

QString detalhamento(const QString &grupo)
{
    static const Descricoes proprios {
        { u"302"_s, u"ATENÇÃO DE MÉDIA E ALTA COMPLEXIDADE AMBULATORIAL E HOSPITALAR - Convênios/Entidades/Fundos"_s },
        { u"603"_s, u"RECURSOS VINCULADOS AO RPPS - PLANO PREVIDÊNCIÁRIO  - PODER EXECUTIVO MUNICIPAL"_s },
    };
    static const QStringList detalhados = codigos(comDetalhamento);
    if (!detalhados.contains(grupo))
        return {};
    return proprios.value(grupo, nomeGrupo(grupo) + u" - Convênios/Entidades/Fundos"_s);
}

// The FUNDEB complement that a sub-code 001, 002 or 003 of the groups 261 to 274 stands for.
QString complemento(const QString &grupo, const QString &codigo)
{
    static const QStringList valores { u"VAAF"_s, u"VAAT"_s, u"VAAR"_s };
    const QString destino = grupo == u"261"_s ? u"Prof.Educação"_s : u"Aplicação "_s + grupo;
    return u"FUNDEB-Complem.da União-"_s + valores.value(codigo.toInt() - 1) + u'-' + destino;
}

// A FUNDEB complement of the union under 260 (701-703 or 7001-7003): VAAF, VAAT and VAAR by its last digit.
Linha complementoUniao(const QString &codigo)
{
    static const QStringList nomes { u"FUNDEB-Complementação da União-VAAF"_s, u"FUNDEB-Complementação da União-VAAT"_s,
        u"FUNDEB-Complementação da União-VAAR"_s };
    return { u"260"_s, nomeGrupo(u"260"_s), nomes.value(codigo.right(1).toInt() - 1), codigo };
}

// GRAVA_VINGRUPO calls of a list, named as above with `proprios` (group -> name of group, code, detail) replacing
// the names of block A.
Lista aplicacoes(const char *lista, const QStringList &codigosUniao, const QHash<QString, Linha> &proprios = {})
{
    Lista linhas;
    for (const QString &chave : codigos(lista)) {
        if (chave == u"*"_s) {
            for (const QString &codigo : codigosUniao)
                linhas.push_back(complementoUniao(codigo));
            continue;
        }
        const QString grupo = chave.left(3);
        const QString codigo = chave.mid(4);
        if (const auto propria = proprios.constFind(chave); propria != proprios.cend()) {
            linhas.push_back(*propria);
        } else if (codigo.isEmpty()) {
            linhas.push_back({ grupo, nomeGrupo(grupo), nomeCodigo(grupo), {}, detalhamento(grupo) });
        } else if (grupo == u"260"_s) {
            linhas.push_back(complementoUniao(codigo));
        } else {
            linhas.push_back({ grupo, nomeGrupo(grupo), complemento(grupo, codigo), codigo });
        }
    }
    return linhas;
}

// The source groups of the layout; in block B 08 has its older description.
Lista fontes(bool antigas)
{
    return Lista { { u"01"_s, u"1"_s, u"TESOURO"_s },
        { u"02"_s, u"2"_s, u"TRANSFERÊNCIAS E CONVÊNIOS ESTADUAIS-VINCULADOS"_s },
        { u"03"_s, u"3"_s, u"RECURSOS PRÓPRIOS DE FUNDOS ESPECIAIS DE DESPESA-VINCULADOS"_s },
        { u"04"_s, u"4"_s, u"RECURSOS PRÓPRIOS DA ADMINISTRAÇÃO INDIRETA"_s },
        { u"05"_s, u"5"_s, u"TRANSFERÊNCIAS E CONVÊNIOS FEDERAIS-VINCULADOS"_s },
        { u"06"_s, u"6"_s, u"OUTRAS FONTES DE RECURSOS"_s }, { u"07"_s, u"7"_s, u"OPERAÇÕES DE CRÉDITO"_s },
        { u"08"_s, {}, antigas ? u"EMENDAS PARLAMENTARES INDIVIDUAIS"_s : u"EMENDAS PARL. INDIVIDUAIS/LEGIS.MUNIC."_s },
        { u"19"_s, {}, u"RECURSOS EXTRAORÇAMENTÁRIO"_s }, { u"91"_s, u"91"_s, u"TESOURO-exercícios anteriores"_s },
        { u"92"_s, u"92"_s, u"TRANSFERÊNCIAS E CONVÊNIOS ESTADUAIS-VINCULADOS–exercícios anteriores"_s },
        { u"93"_s, u"93"_s, u"RECURSOS PRÓPRIOS DE FUNDOS ESPECIAIS DE DESPESA-VINCULADOS–exercícios anteriores"_s },
        { u"94"_s, u"94"_s, u"RECURSOS PRÓPRIOS DA ADMINISTRAÇÃO INDIRETA-exercícios anteriores"_s },
        { u"95"_s, u"95"_s, u"TRANSFERÊNCIAS E CONVÊNIOS FEDERAIS-VINCULADOS-exercícios anteriores"_s },
        { u"96"_s, u"96"_s, u"OUTRAS FONTES DE RECURSOS-exercícios anteriores"_s },
        { u"97"_s, u"97"_s, u"OPERAÇÕES DE CRÉDITO-exercícios anteriores"_s },
        { u"98"_s, {}, u"EMENDAS PARLAMENTARES INDIVIDUAIS-exercícios anteriores"_s } };
}

// Every row without a previous name keeps its current one before the lists rename it. Only the session's rows: in
// the multi-database layout another number's names are not touched.
void guardaNomes(SeedingRun &run)
{
    const QString filtro = run.filtroDB({}, u"AND"_s);
    run.executa(u"UPDATE VINGRUPO SET NOME_ANT= VINGRUPONOME WHERE NOME_ANT IS NULL "_s + filtro);
    run.executa(u"UPDATE VINCODIGO SET NOME_ANT= VINCODIGONOME WHERE NOME_ANT IS NULL "_s + filtro);
}

} // namespace

void secaoSPAtual(SeedingRun &run)
{
    const int ano = run.exercicio();
    if (ano <= 2022)
        return;
    const bool de2025 = ano > 2024;
    const bool vazio = de2025 ? run.abre(u"SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '113' "_s)
            || run.abre(u"SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '803' "_s)
                              : run.abre(u"SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '690' "_s)
            || run.abre(u"SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '601' "_s);
    if (!vazio)
        return;
    run.carrega(u"select * from fongrupo"_s);
    run.escreve(Tabela::Fongrupo, fontes(false));
    guardaNomes(run);

    const bool quatroDigitos
        = run.contagem(u"SELECT COUNT(*) QTD FROM VINCODIGO WHERE VINCODIGO IN ('7001','7002','7003') "_s, u"QTD"_s)
        > 0;
    Lista linhas = aplicacoes(aplicacoesA,
        quatroDigitos ? QStringList { u"7001"_s, u"7002"_s, u"7003"_s } : QStringList { u"701"_s, u"702"_s, u"703"_s });
    linhas = aPartirDe(linhas, 2025, "113");
    linhas = linhas + aplicacoes("800, 801", {});
    if (de2025) {
        linhas = linhas
            + Lista { { u"800"_s, emendaUniao,
                          u"TRANSF.UNIÃO DEC. EMENDA PARL.IND-FINALIDADE DEFINIDA-Convênios/entidades/fundos"_s },
                  { u"801"_s, emendaEstado,
                      u"TRANSF.ESTADO DEC. EMENDA PARL.IND-FINALIDADE DEFINIDA-Convênios/entidades/fundos"_s } }
            + aplicacoes("802, 803", {});
    }
    run.escreve(Tabela::Vingrupo, linhas + aplicacoes("900, 901", {}));
}

void secaoSPAnterior(SeedingRun &run)
{
    const int ano = run.exercicio();
    if (ano != 2021 && ano != 2022)
        return;
    const bool vazio = run.abre(u"SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '260' AND VINCODIGO = '701' AND "
                                "VINCODIGONOME LIKE '%VAAF%' "_s)
        || run.abre(u"SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '800' AND VINCODIGO = '000' AND VINCODIGONOME "
                    "LIKE '%PARL.IND%' "_s);
    if (!vazio)
        return;
    run.abreVerifica(u"SELECT * FROM FONGRUPO"_s, u"FONGRUPO"_s);
    run.carrega(u"select * from fongrupo"_s);
    Lista novas;
    for (const Linha &fonte : fontes(true)) {
        if (!run.verificaTem(u"FONGRUPO"_s, fonte.a))
            novas.push_back(fonte);
    }
    run.escreve(Tabela::Fongrupo, novas);
    guardaNomes(run);

    const QString emendasIndividuais = u"TRANSFERÊNCIAS DA UNIÃO DECORRENTES DE EMENDAS PARLAMENTARES INDIVIDUAIS - "
                                       "Convênios/Entidades/Fundos"_s;
    const QString emendasBancada = u"TRANSFERÊNCIAS DA UNIÃO DECORRENTES DE EMENDAS PARLAMENTARES DE BANCADAS - "
                                   "Convênios/Entidades/Fundos"_s;
    run.escreve(Tabela::Vingrupo,
        aplicacoes(aplicacoesB, {},
            { { u"190"_s, { u"190"_s, u"MOVIMENTAÇÕES EXTRAORÇAMENTÁRIA"_s, nomeCodigo(u"190"_s), {}, {} } },
                { u"299"_s, { u"299"_s, u"OUTROS REC.ESTINADOS DUC.ENSINO FUNDAMENTAL"_s } },
                { u"600"_s, { u"600"_s, nomeGrupo(u"600"_s), u"RPPS--Convênios/entidades/fundos"_s } },
                { u"800"_s, { u"800"_s, emendaUniao, {}, {}, emendasIndividuais } },
                { u"900"_s, { u"900"_s, u"TRANSF.UNIÃO DECORRENTES EMENDA PARL.BAN"_s, {}, {}, emendasBancada } } }));
}

} // namespace validation::seeding
