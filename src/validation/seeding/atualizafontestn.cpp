// The National Treasury's fund sources of the exercise: migrations of earlier lists, then the exercise's list
// written into the cached rows of QrxGrava and saved in one transaction.
#include "seeding.h"

#include "validation/codeset.h"

#include "core/intercept/mirucommit.h"
#include "platform/os/errormessage.h"

#include <QRandomGenerator>

#include <exception>

using namespace Qt::StringLiterals;

namespace validation {

namespace {

// Codes of the lists up to 2021 (source and detail), in the order they are written.
const char *const especificacoes2019
    = "001.0000, 090.0000, 111.0000, 112.0000, 113.0000, 114.0000, 115.0000, 116.0000, 116.0060, 116.0040, 117.0000, "
      "117.0060, 117.0040, 120.0000, 121.0000, 122.0000, 123.0000, 124.0000, 125.0000, 130.0000, 140.0000, 150.0000, "
      "151.0000, 152.0000, 190.0000, 211.0000, 212.0000, 213.0000, 214.0000, 215.0000, 220.0000, 230.0000, 240.0000, "
      "250.0000, 290.0000, 311.0000, 312.0000, 390.0000, 410.0000, 410.0111, 410.0121, 410.0131, 410.0211, 410.0212, "
      "410.0213, 410.0214, 410.0215, 410.0221, 410.0222, 410.0231, 410.0232, 410.0390, 410.0391, 410.0511, 410.0611, "
      "410.0621, 420.0000, 420.0111, 420.0121, 420.0131, 420.0211, 420.0212, 420.0213, 420.0214, 420.0215, 420.0221, "
      "420.0223, 420.0231, 420.0232, 420.0390, 420.0391, 420.0511, 420.0611, 420.0621, 430.0000, 450.0000, 510.0000, "
      "520.0000, 530.0000, 540.0000, 610.0000, 620.0000, 630.0000, 910.0000, 920.0000, 930.0000, 940.0000, 950.0000, "
      "971.0000, 972.0000, 979.0000, 980.0000, 990.0000";
const char *const especificacoes2020
    = "001.0000, 090.0000, 111.0000, 112.0000, 113.0000, 114.0000, 115.0000, 116.0000, 116.0060, 116.0040, 117.0000, "
      "117.0060, 117.0040, 120.0000, 121.0000, 122.0000, 123.0000, 124.0000, 125.0000, 130.0000, 140.0000, 150.0000, "
      "151.0000, 152.0000, 190.0000, 211.0000, 212.0000, 213.0000, 214.0000, 214.2100, 215.0000, 215.2100, 220.0000, "
      "230.0000, 240.0000, 250.0000, 290.0000, 311.0000, 312.0000, 390.0000, 410.0000, 420.0000, 430.0000, 450.0000, "
      "510.0000, 520.0000, 530.0000, 540.0000, 550.0000, 560.0000, 610.0000, 620.0000, 630.0000, 910.0000, 920.0000, "
      "930.0000, 940.0000, 950.0000, 961.0000, 962.0000, 971.0000, 972.0000, 979.0000, 980.0000, 990.0000";
const char *const especificacoes2021
    = "001.0000, 090.0000, 111.0000, 112.0000, 113.0000, 114.0000, 115.0000, 116.0000, 116.0060, 116.0040, 117.0000, "
      "117.0060, 117.0040, 118.0000, 119.0000, 129.0000, 129.0060, 129.0040, 120.0000, 121.0000, 122.0000, 123.0000, "
      "124.0000, 125.0000, 130.0000, 140.0000, 150.0000, 151.0000, 152.0000, 190.0000, 211.0000, 212.0000, 213.0000, "
      "214.0000, 214.2100, 215.0000, 215.2100, 220.0000, 230.0000, 240.0000, 250.0000, 290.0000, 311.0000, 312.0000, "
      "390.0000, 410.0000, 420.0000, 430.0000, 450.0000, 460.0000, 510.0000, 520.0000, 530.0000, 540.0000, 550.0000, "
      "560.0000, 610.0000, 620.0000, 630.0000, 910.0000, 920.0000, 930.0000, 940.0000, 950.0000, 961.0000, 962.0000, "
      "971.0000, 972.0000, 979.0000, 980.0000, 990.0000";
// From 2022 the code is the source alone.
const char *const especificacoes2022
    = "500, 501, 540, 541, 542, 543, 544, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, 576, 599, 600, 601, "
      "602, 603, 604, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 665, 669, 700, 701, 702, 703, 704, 705, "
      "706, 707, 708, 709, 710, 711, 715, 716, 717, 718, 749, 750, 751, 752, 753, 754, 755, 756, 757, 758, 759, 760, "
      "761, 799, 800, 801, 802, 803, 860, 861, 862, 869, 880, 898, 899";
const char *const especificacoes2023
    = "500, 501, 502, 540, 541, 542, 543, 544, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, 576, 599, 600, "
      "601, 602, 603, 604, 605, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 662, 665, 669, 700, 701, 702, "
      "703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 749, 750, 751, 752, 753, "
      "754, 755, 756, 757, 758, 759, 760, 761, 799, 800, 801, 802, 803, 860, 861, 862, 869, 880, 898, 899";
const char *const especificacoesDesde2024
    = "500, 501, 502, 503, 540, 541, 542, 543, 544, 545, 546, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, "
      "576, 599, 600, 601, 602, 603, 604, 605, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 662, 665, 669, "
      "700, 701, 702, 703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 720, 721, "
      "722, 747, 748, 749, 750, 751, 752, 753, 754, 755, 756, 757, 758, 759, 760, 761, 762, 799, 800, 801, 802, 803, "
      "804, 860, 861, 862, 863, 869, 880, 898, 899";

// The power or organ of the pension details of 2019.
const seeding::Descricoes &detalhesRpps()
{
    static const seeding::Descricoes tabela {
        { u"0111"_s, u"Poder Executivo - Estado"_s },
        { u"0121"_s, u"Poder Executivo - Distrito Federal"_s },
        { u"0131"_s, u"Poder Executivo - Município"_s },
        { u"0211"_s, u"Poder Legislativo - Assembleia Legislativa"_s },
        { u"0212"_s, u"Poder Legislativo - Tribunal de Contas do Estado"_s },
        { u"0213"_s, u"Poder Legislativo - Tribunal de Contas dos Municípios do Estado"_s },
        { u"0214"_s, u"Poder Legislativo - Tribunal de Contas do Município"_s },
        { u"0215"_s, u"Poder Legislativo - Ministério Público de Contas"_s },
        { u"0221"_s, u"Poder Legislativo - Câmara Legislativa do Distrito Federal"_s },
        { u"0222"_s, u"Poder Legislativo - Tribunal de Contas do Distrito Federal"_s },
        { u"0223"_s, u"Poder Legislativo - Tribunal de Contas dos Distrito Federal"_s },
        { u"0231"_s, u"Poder Legislativo - Câmara Municipal"_s },
        { u"0232"_s, u"Poder Legislativo - Demais Órgãos do Município"_s },
        { u"0390"_s, u"Poder Judiciário"_s },
        { u"0391"_s, u"Poder Judiciário - Tribunal de Justiça Militar"_s },
        { u"0511"_s, u"Ministério Público"_s },
        { u"0611"_s, u"Defensoria Pública"_s },
        { u"0621"_s, u"Defensoria Pública do Distrito Federal"_s },
    };
    return tabela;
}

// The 2021 table's names of the sources that the new FUNDEB (70% and 30% destinations, the Union's complement as
// VAAF) and the SUS blocks of maintenance and structuring renamed.
const seeding::Descricoes &fontes2021()
{
    static const seeding::Descricoes tabela {
        { u"112"_s, u"Transferências do FUNDEB 70%"_s },
        { u"113"_s, u"Transferências do FUNDEB 30%"_s },
        { u"114"_s, u"Transferências do FUNDEB 70% – Complementação da União - VAAF"_s },
        { u"115"_s, u"Transferências do FUNDEB 30% – Complementação da União - VAAF"_s },
        { u"116"_s, u"Transferências do FUNDEB - Impostos e Transferências de Impostos"_s },
        { u"117"_s, u"Transferências do FUNDEB – Complementação da União - VAAF"_s },
        { u"214"_s,
            u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de Manutenção "
            "das Ações e Serviços Públicos de Saúde"_s },
        { u"215"_s,
            u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de "
            "Estruturação da Rede de Serviços Públicos de Saúde"_s },
    };
    return tabela;
}

// The base name of a code up to 2021: its source's name and what its detail adds.
QString nomeAte2021(const QString &especificacao, int ano)
{
    const QString fonte = especificacao.left(3);
    const QString detalhe = especificacao.mid(4);
    const bool de2021 = ano == 2021;
    QString nome = de2021 ? fontes2021().value(fonte, seeding::gruposAte2021().value(fonte))
                          : seeding::gruposAte2021().value(fonte);
    if (de2021 && fonte == u"001"_s)
        return nome;
    // From 2021 the FUNDEB's destinations are 70% and 30%.
    if (detalhe == u"0060"_s)
        nome += de2021 ? u" - Destinação 70%"_s : u" - Destinação 60%"_s;
    else if (detalhe == u"0040"_s)
        nome += de2021 ? u" - Destinação 30%"_s : u" - Destinação 40%"_s;
    else if (detalhe == u"2100"_s)
        nome += u" – Recursos destinados ao enfrentamento da COVID-19 no bojo da ação 21C0"_s;
    else if (detalhe != u"0000"_s)
        nome += u" - "_s + detalhesRpps().value(detalhe);
    return nome;
}

struct LinhaStn
{
    QString codigo;
    QString nome;
    QString funcao;
};

QList<LinhaStn> listaAte2021(int ano)
{
    const char *lista = ano == 2019 ? especificacoes2019 : (ano == 2020 ? especificacoes2020 : especificacoes2021);
    const QString corrente = ano == 2021 ? QString() : u" - Recursos do Exercício Corrente"_s;
    const QString anteriores = ano == 2021 ? QString() : u" - Recursos de Exercícios Anteriores"_s;
    QList<LinhaStn> linhas;
    for (const auto &[prefixo, sufixo] : { std::pair { u"1"_s, corrente }, std::pair { u"2"_s, anteriores } }) {
        for (const QString &especificacao : seeding::codigos(lista))
            linhas.append({ prefixo + u'.' + especificacao, nomeAte2021(especificacao, ano) + sufixo, {} });
    }
    return linhas;
}

QList<LinhaStn> listaDesde2022(int ano)
{
    QStringList especificacoes = seeding::codigos(
        ano == 2022 ? especificacoes2022 : (ano == 2023 ? especificacoes2023 : especificacoesDesde2024));
    if (ano < 2025) {
        for (const char *nova : { "545", "546", "722", "747", "748", "762", "804" })
            especificacoes.removeOne(QString::fromLatin1(nova));
    }
    if (ano < 2026)
        especificacoes.removeOne(u"863"_s);
    // Each table carries its own texts: the first (2022) where the later ones reworded it.
    seeding::Descricoes nomes = seeding::gruposDesde2022();
    nomes.insert(u"762"_s, u"Recursos de Alienação de Ativos - Cessão de Direitos Creditórios"_s);
    seeding::Descricoes funcoes = seeding::funcoesFontesStn();
    if (ano == 2022) {
        nomes.insert(seeding::nomesFontesStn2022());
        funcoes.insert(seeding::funcoesFontesStn2022());
    } else {
        // From 2023 the texts of the table in force from that year; the later tables reword it only in part.
        nomes.insert(seeding::nomesFontesStn2023());
        funcoes.insert(seeding::funcoesFontesStn2023());
    }
    const QStringList semSufixo { u"546"_s, u"762"_s };
    const auto linha = [&](const QString &prefixo, const QString &sufixo, const QString &especificacao) {
        const QString nome = nomes.value(especificacao) + (semSufixo.contains(especificacao) ? QString() : sufixo);
        return LinhaStn { prefixo + u'.' + especificacao, nome, funcoes.value(especificacao) };
    };
    QList<LinhaStn> linhas;
    // 2022 writes its marker 9.715 first.
    if (ano == 2022)
        linhas.append(linha(u"9"_s, u" (Recursos Condicionados)"_s, u"715"_s));
    for (const auto &[prefixo, sufixo] : { std::pair { u"1"_s, u" (Exerc.Corrente)"_s },
             std::pair { u"2"_s, u" (Exerc.Anterior)"_s }, std::pair { u"9"_s, u" (Recursos Condicionados)"_s } }) {
        for (const QString &especificacao : especificacoes) {
            if (ano == 2022 && prefixo == u"9"_s && especificacao == u"715"_s)
                continue;
            linhas.append(linha(prefixo, sufixo, especificacao));
        }
    }
    return linhas;
}

const QString naoUsadas
    = u"DELETE FROM FONTE_STN A WHERE NOT EXISTS (SELECT X.FONTE_STN FROM PPA_ACOES X WHERE X.FONTE_STN = A.FONTE_STN) "
      "AND NOT EXISTS (SELECT X.FONTE_STN FROM DESCON_DETALHE X WHERE X.FONTE_STN = A.FONTE_STN) AND NOT EXISTS "
      "(SELECT X.FONTE_STN FROM DESDIS X WHERE X.FONTE_STN = A.FONTE_STN) AND NOT EXISTS (SELECT X.FONTE_STN FROM "
      "DESORC X WHERE X.FONTE_STN = A.FONTE_STN) AND NOT EXISTS (SELECT X.FONTE_STN FROM RECDIS X WHERE X.FONTE_STN = "
      "A.FONTE_STN) AND NOT EXISTS (SELECT X.FONTE_STN FROM RECORC X WHERE X.FONTE_STN = A.FONTE_STN) AND NOT EXISTS "
      "(SELECT X.FONTE_STN FROM EXTRA X WHERE X.FONTE_STN = A.FONTE_STN) AND NOT EXISTS (SELECT X.FONTE_STN FROM "
      "CADCONV_DETALHE X WHERE X.FONTE_STN = A.FONTE_STN) AND NOT EXISTS (SELECT X.FONTE_STN FROM DESPES X WHERE "
      "X.FONTE_STN = A.FONTE_STN) "_s;
const QString naoUsadasPorChave
    = u"AND NOT EXISTS (SELECT X.FK_FONTE_STN FROM PLA_PPAACOESDET X WHERE X.FK_FONTE_STN = A.PK_FONTE_STN) AND NOT "
      "EXISTS (SELECT X.FK_FONTE_STN FROM EP_DOTACAO X WHERE X.FK_FONTE_STN = A.PK_FONTE_STN) AND NOT EXISTS (SELECT "
      "X.FK_FONTE_STN FROM PLA_PPARECEITA X WHERE X.FK_FONTE_STN = A.PK_FONTE_STN) "_s;

} // namespace

// Every list with the number of its exercise, for the checks of their sizes.
QStringList codigosFonteStnSemeados(int exercicio)
{
    QStringList lista;
    const QList<LinhaStn> linhas = exercicio < 2019 ? QList<LinhaStn>()
        : exercicio <= 2021                         ? listaAte2021(exercicio)
                                                    : listaDesde2022(exercicio);
    for (const LinhaStn &linha : linhas)
        lista << linha.codigo;
    return lista;
}

void TVerificacoesCadastro::GRAVA_FONTE_STN(const QString &Codigo, const QString &Nome, const QString &Funcao)
{
    try {
        if (QrxGrava->locate(u"FONTE_STN"_s, { Codigo })) {
            QrxGrava->edit();
        } else {
            QrxGrava->append();
            QrxGrava->fieldByName(u"PK_FONTE_STN"_s)
                .setValue(-(qint64(QRandomGenerator::global()->bounded(10000)) + 1));
        }
        QrxGrava->fieldByName(u"DB"_s).setValue(FDB);
        QrxGrava->fieldByName(u"FONTE_STN"_s).setAsString(Codigo);
        QrxGrava->fieldByName(u"NOME"_s).setAsString(Nome);
        if (!Funcao.trimmed().isEmpty())
            QrxGrava->fieldByName(u"FUNCAO"_s).setAsString(Funcao);
        QrxGrava->post();
    } catch (const std::exception &erro) {
        QrxGrava->cancel();
        seeding::encerraSeConexaoPerdida(erro);
        VErros = u"Erro :"_s + platform::os::errorMessage(erro);
    }
}

void TVerificacoesCadastro::ATUALIZA_FONTE_STN()
{
    struct Fecha
    {
        TVerificacoesCadastro &objeto;
        ~Fecha()
        {
            objeto.QrxGrava->close();
            objeto.QrxGrava->setIndexFieldNames(QString());
            objeto.FechaConexoes();
        }
    } fecha { *this };
    aux->query.close();
    const int ano = exercicio();
    if (ano < 2019)
        return;

    // The table is shared by the database numbers of a multi-database layout: each number tests, migrates and
    // writes its own rows.
    const QString filtroE = FiltraDB(QString(), u"AND"_s);
    const QString filtroWhere = FiltraDB(QString(), u"WHERE"_s);
    const auto encontra = [&](const QString &sql) {
        QrxGrava->close();
        QrxGrava->setSql(sql);
        QrxGrava->open();
        return !QrxGrava->isEmpty();
    };
    const QString curtos = u"select * from fonte_stn where substring(fonte_stn from 10 for 1) = ''"_s + filtroE;
    bool trabalha = false;
    if (ano <= 2021) {
        const QString marcador = ano == 2019 ? u"1.941.0000"_s : (ano == 2020 ? u"1.214.2100"_s : u"1.129.0040"_s);
        trabalha = encontra(curtos);
        if (!trabalha) {
            const bool achou = encontra(u"SELECT * FROM FONTE_STN WHERE FONTE_STN = '"_s + marcador + u"'"_s + filtroE);
            trabalha = ano == 2019 ? achou : !achou;
        }
    } else {
        const QString marcador = ano == 2022 ? u"9.715"_s
            : ano == 2023                    ? u"9.605"_s
            : ano == 2024                    ? u"9.720"_s
            : ano == 2025                    ? u"9.762"_s
                                             : u"9.863"_s;
        trabalha = !encontra(u"SELECT FONTE_STN FROM FONTE_STN WHERE FONTE_STN = '"_s + marcador + u"' "_s + filtroE);
    }

    if (trabalha) {
        if (ano <= 2021) {
            if (encontra(curtos))
                executa(u"UPDATE FONTE_STN SET FONTE_STN = FONTE_STN||'.0000' where substring(fonte_stn from 10 for "
                        "1) = ''"_s
                        + filtroE,
                    {});
            if (ano == 2019)
                executa(u"DELETE FROM FONTE_STN WHERE FONTE_STN = '1.941.0000'"_s + filtroE, {});
        } else if (ano == 2023) {
            executa(naoUsadas + FiltraDB(u"A"_s, u"AND"_s), {});
        } else if (ano >= 2024) {
            try {
                executa(naoUsadas + naoUsadasPorChave + FiltraDB(u"A"_s, u"AND"_s), {});
            } catch (const std::exception &) {
                // A database without the planning tables keeps its codes; the list is written all the same.
            }
        }
        QrxGrava->close();
        QrxGrava->setSql(u"SELECT * FROM FONTE_STN"_s + filtroWhere);
        QrxGrava->open();
        QrxGrava->setIndexFieldNames(u"FONTE_STN"_s);
        const QList<LinhaStn> linhas = ano <= 2021 ? listaAte2021(ano) : listaDesde2022(ano);
        for (const LinhaStn &linha : linhas)
            GRAVA_FONTE_STN(linha.codigo, linha.nome, linha.funcao);
    }

    // A failed save stores nothing of the list; it is reported instead of passing for success.
    try {
        TMIRUCommit::New()->SalvarQuery({ QrxGrava.get() }, false);
    } catch (const std::exception &erro) {
        VErros = u"Erro :"_s + platform::os::errorMessage(erro);
    }
    QrxGrava->close();
    QrxGrava->setIndexFieldNames(QString());
}

} // namespace validation
