#include "regrasgerador2019.h"

#include "udmgeral2019.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/helpers/general.h"
#include "platform/os/inifile.h"
#include "platform/os/pathlookup.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace sigfis::txt2019 {

QStringList MesesGerador2019()
{
    return { u"01 - Janeiro"_s, u"02 - Fevereiro"_s, u"03 - Março"_s, u"04 - Abril"_s, u"05 - Maio"_s, u"06 - Junho"_s,
        u"07 - Julho"_s, u"08 - Agosto"_s, u"09 - Setembro"_s, u"10 - Outubro"_s, u"11 - Novembro"_s,
        u"12 - Dezembro"_s, u"13 - Até o mês finalizado"_s };
}

const std::array<GrupoArquivos, quantidadeGrupos> &GruposArquivos()
{
    static const std::array<GrupoArquivos, quantidadeGrupos> grupos = { {
        { u"Contábil"_s, u"CKCONTAB"_s,
            { u"CONCILIA.TXT"_s, u"CONTACONT.TXT"_s, u"MOVCONTA.TXT"_s, u"REGULARIZA.TXT"_s } },
        { u"Financeiro"_s, u"CKFINAN"_s,
            { u"ALTORC.TXT"_s, u"APREVREC.TXT"_s, u"DIARIA.TXT"_s, u"DIVFUNDA.TXT"_s, u"DOCDIVER.TXT"_s,
                u"DOTACAO.TXT"_s, u"EMPENHO.TXT"_s, u"ESPDESP.TXT"_s, u"ESPREC.TXT"_s, u"ESTOREMP.TXT"_s,
                u"FOLHAPGT.TXT"_s, u"FONTE.TXT"_s, u"INDPROG.TXT"_s, u"LIQEMP.TXT"_s, u"MOVDIVID.TXT"_s,
                u"NOTAFISCAL.TXT"_s, u"ORGAO.TXT"_s, u"PAGEMP.TXT"_s, u"PREVREC.TXT"_s, u"PROCESSO.TXT"_s,
                u"PROGRAMAPPA.TXT"_s, u"PROGRAMA.TXT"_s, u"PROJATV.TXT"_s, u"RECLANC.TXT"_s, u"RETENCAO.TXT"_s,
                u"UNIDORCA.TXT"_s } },
        { u"Obras"_s, u"CKOBRA"_s,
            { u"FISCAL.TXT"_s, u"MAOOBRA.TXT (FOLHA PAGTO)"_s, u"OBRACONTRATO.TXT"_s, u"OBRAFIS.TXT"_s,
                u"OBRAMED.TXT"_s, u"OBRA.TXT"_s } },
        { u"Restos a Pagar"_s, u"CKRAP"_s, { u"RESTOSAP.TXT"_s } },
        { u"Atos Jurídicos"_s, u"CKATOSJURI"_s,
            { u"ADCONT.TXT"_s, u"ADCONV.TXT"_s, u"CONTRATO.TXT"_s, u"CONVENIO.TXT"_s, u"PARTCONV.TXT"_s,
                u"PRORROGPARC.TXT"_s, u"RESCONT.TXT"_s, u"TERMOPARC.TXT"_s } },
        { u"Adjudicações"_s, u"CKAD"_s,
            { u"CONVLICT.TXT"_s, u"COTACAO.TXT"_s, u"DISPENSA.TXT"_s, u"ITEMLIC.TXT"_s, u"LICITACA.TXT"_s,
                u"PARTLIC.TXT"_s, u"PUBLIC.TXT"_s } },
    } };
    return grupos;
}

QStringList ListaArquivos2019(const std::array<bool, quantidadeGrupos> &marcados)
{
    QStringList lista;
    for (int indice = 0; indice < quantidadeGrupos; ++indice) {
        if (marcados[indice])
            lista += GruposArquivos()[indice].arquivos;
    }
    return lista;
}

ConfiguracaoTxt LeConfiguracaoTxt(const platform::os::IniFile &ini)
{
    ConfiguracaoTxt configuracao;
    configuracao.comum = LeConfiguracaoGerador(ini);
    // The month list of this screen has 13 items.
    if (configuracao.comum.COMBOMES > 12)
        configuracao.comum.COMBOMES = -1;
    for (int indice = 0; indice < quantidadeGrupos; ++indice) {
        configuracao.grupos[indice]
            = TextoParaBooleano(ini.readString(u"PCEQZ"_s, GruposArquivos()[indice].chave, u"TRUE"_s), true);
    }
    return configuracao;
}

void GravaConfiguracaoTxt(platform::os::IniFile &ini, const ConfiguracaoTxt &configuracao)
{
    QList<std::pair<QString, QString>> grupos;
    for (int indice = 0; indice < quantidadeGrupos; ++indice)
        grupos.append({ GruposArquivos()[indice].chave, configuracao.grupos[indice] ? u"True"_s : u"False"_s });
    GravaConfiguracaoComum(ini, configuracao.comum, grupos);
}

QString TabelaCorteAusente(
    const QString &pasta, const QString &fonte, const QString &despesa, const QString &receita, const QString &plano)
{
    const auto existe = [&pasta](const QString &arquivo) {
        return QFileInfo::exists(platform::os::resolveExistingPath(pasta + arquivo));
    };
    const QString atualize
        = u"!\nFaça uma Atualização do Módulo \"Arquivos Auxiliares - Tabdef\", antes de Continuar!"_s;
    if (!existe(fonte))
        return u"Não Foi Localizado o Arquivo de Parâmetros \"FONTE DE RECURSO\""_s + atualize;
    if (!existe(despesa))
        return u"Não Foi Localizado o Arquivo de Parâmetros \"ESPECIFICAÇÃO DA DESPESA\""_s + atualize;
    if (!existe(receita))
        return u"Não Foi Localizado o Arquivo de Parâmetros \"ESPECIFICAÇÃO DA RECEITA\""_s + atualize;
    if (!existe(plano))
        return u"Não Foi Localizado o Arquivo de Parâmetros \"ELENCO DE CONTA CONTÁBIL\"!\nNecessário Importa-lo "
               "ou digita-lo manualmente, antes de Continuar!"_s;
    return {};
}

QString ListaArquivosGerados(const QString &pasta)
{
    QString texto = u"====================== ARQUIVOS ENCONTRADOS NO DIRETORIO  "
                    "========================================\n"_s
        + u"=> Local da Geração: "_s + pasta + u'\n' + QString(98, u'=') + u"\n\n"_s;
    const QDir diretorio(pasta);
    for (const QFileInfo &arquivo : diretorio.entryInfoList(QDir::Files, QDir::Name)) {
        if (arquivo.suffix().toLower() != u"txt")
            continue;
        texto += core::CompletaBrancosEsquerda(arquivo.fileName(), 20) + u'|'
            + TdmGeral_2019::PegaTituloARQ(arquivo.fileName()) + u'\n';
    }
    return texto + QString(98, u'-') + u'\n';
}

bool RelacaoPlanoVazia(core::Tdm &dm)
{
    const platform::db::Rows linhas
        = dm.Conexao.select(u"SELECT COUNT(*) AS QUANTIDADE FROM CONPLA_KAVO A"
                            " LEFT JOIN CONDIA_KAVO B ON (B.BALCO = A.BALCO AND B.DB = A.DB)"
                            " LEFT JOIN DESCON C ON (C.BALCO = A.BALCO AND C.DB = A.DB)"
                            " WHERE A.CODIGO_KAVO IS NOT NULL"_s
            + dm.CadCli->FiltraDB(u"A"_s, u"AND"_s));
    return linhas.empty() || linhas.front().front().toInt() == 0;
}

} // namespace sigfis::txt2019
