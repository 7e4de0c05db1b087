#include "sigfis/frame/regrasgerador.h"

#include "platform/os/fileerror.h"
#include "platform/os/inifile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace sigfis {

namespace {

const QString secao = u"PCEQZ"_s;

QStringList ordenada(QStringList lista)
{
    lista.sort(Qt::CaseInsensitive);
    return lista;
}

QString booleano(bool valor)
{
    return valor ? u"True"_s : u"False"_s;
}

} // namespace

QStringList PeriodosGerador()
{
    return { u"00 - Abertura"_s, u"OR - Orçamento"_s, u"01 - Janeiro"_s, u"02 - Fevereiro"_s, u"03 - Março"_s,
        u"04 - Abril"_s, u"05 - Maio"_s, u"06 - Junho"_s, u"07 - Julho"_s, u"08 - Agosto"_s, u"09 - Setembro"_s,
        u"10 - Outubro"_s, u"11 - Novembro"_s, u"12 - Dezembro"_s, u"13 - Até o mês finalizado"_s };
}

QString CodigoPeriodo(const QString &item)
{
    return item.left(2);
}

int IndicePeriodo(const QStringList &periodos, const ConfiguracaoGerador &configuracao)
{
    if (configuracao.PERIODO.isEmpty())
        return configuracao.COMBOMES < periodos.size() ? configuracao.COMBOMES : -1;
    for (qsizetype indice = 0; indice < periodos.size(); ++indice) {
        if (CodigoPeriodo(periodos.at(indice)).compare(configuracao.PERIODO, Qt::CaseInsensitive) == 0)
            return int(indice);
    }
    return -1;
}

QStringList ArquivosOrcamento()
{
    return ordenada({ u"RemessaAcaoOrcamentaria.XML"_s, u"RemessaDotacao.XML"_s, u"RemessaOrgao.XML"_s,
        u"RemessaPPAPrograma.XML"_s, u"RemessaPPAProgramaIndicador.XML"_s, u"RemessaPrevisaoDeReceita.XML"_s,
        u"RemessaPrograma.XML"_s, u"RemessaUnidadeOrcamentaria.XML"_s });
}

QStringList ArquivosContabil()
{
    return ordenada({ u"RemessaAlteracaoOrcamentariaDespesa.XML"_s, u"RemessaAlteracaoOrcamentariaReceita.XML"_s,
        u"RemessaAnulacaoDeEmpenho.XML"_s, u"RemessaAnulacaoDeLiquidacaoDeEmpenho.XML"_s,
        u"RemessaAnulacaoPagamentoDeEmpenho.XML"_s, u"RemessaAnulacaoPagamentoDeEmpenhoConsignacaoRetencao.XML"_s,
        u"RemessaAnulacaoPagamentoRestosPagarConsignacaoRetencao.XML"_s, u"RemessaBalancete.XML"_s,
        u"RemessaConciliacaoBancaria.XML"_s, u"RemessaContaBancaria.XML"_s,
        u"RemessaDescentralizacaoOrcamentaria.XML"_s, u"RemessaEmpenho.XML"_s, u"RemessaEmpenhoAtoJuridico.XML"_s,
        u"RemessaEmpenhoInstrumentoPrevio.XML"_s, u"RemessaInscricaoRestosPagar.XML"_s,
        u"RemessaLiquidacaoDeEmpenho.XML"_s, u"RemessaLiquidacaoEmpenhoAdiantamento.XML"_s,
        u"RemessaLiquidacaoEmpenhoDiaria.XML"_s, u"RemessaLiquidacaoEmpenhoDocumentoDiverso.XML"_s,
        u"RemessaLiquidacaoEmpenhoFolhaPagamento.XML"_s, u"RemessaLiquidacaoEmpenhoNotaFiscal.XML"_s,
        u"RemessaLiquidacaoRestosPagar.XML"_s, u"RemessaLiquidacaoRestosPagarAdiantamento.XML"_s,
        u"RemessaLiquidacaoRestosPagarAnulacao.XML"_s, u"RemessaLiquidacaoRestosPagarDiaria.XML"_s,
        u"RemessaLiquidacaoRestosPagarDocumentoDiverso.XML"_s, u"RemessaLiquidacaoRestosPagarFolhaPagamento.XML"_s,
        u"RemessaLiquidacaoRestosPagarNotaFiscal.XML"_s, u"RemessaPagamentoDeEmpenho.XML"_s,
        u"RemessaPagamentoDeEmpenhoConsignacaoRetencao.XML"_s, u"RemessaPagamentoRestosPagar.XML"_s,
        u"RemessaPagamentoRestosPagarAnulacao.XML"_s, u"RemessaPagamentoRestosPagarConsignacaoRetencao.XML"_s,
        u"RemessaReceitaArrecadada.XML"_s, u"RemessaRegularizacaoConciliacaoBancaria.XML"_s,
        u"RemessaRestosPagarCancelamento.XML"_s, u"RemessaRestosPagarCancelamentoAnulacao.XML"_s });
}

QStringList ArquivosPPA()
{
    return { u"RemessaPPAPrograma.XML"_s, u"RemessaPPAProgramaIndicador.XML"_s };
}

QStringList ListaArquivos2024(bool orcamento, bool ppa, bool contabil)
{
    QStringList lista;
    if (orcamento) {
        lista += ArquivosOrcamento();
        for (const QString &arquivo : ArquivosPPA())
            lista.removeAll(arquivo);
    }
    if (ppa)
        lista += ArquivosPPA();
    if (contabil)
        lista += ArquivosContabil();
    return ordenada(lista);
}

QStringList ListaArquivos(bool orcamento, bool contabil)
{
    QStringList lista;
    if (orcamento)
        lista += ArquivosOrcamento();
    if (contabil)
        lista += ArquivosContabil();
    return ordenada(lista);
}

bool ArquivoBloqueado(const QString &item)
{
    const QString texto = item.toUpper();
    return texto.right(8) == u"(VETADO)" || texto.right(13) == u"(FOLHA PAGTO)";
}

bool TextoParaBooleano(const QString &texto, bool padrao)
{
    const QString valor = texto.trimmed();
    if (valor.compare(u"TRUE"_s, Qt::CaseInsensitive) == 0)
        return true;
    if (valor.compare(u"FALSE"_s, Qt::CaseInsensitive) == 0)
        return false;
    bool numero = false;
    const double quantidade = valor.toDouble(&numero);
    return numero ? quantidade != 0 : padrao;
}

ConfiguracaoGerador LeConfiguracaoGerador(const platform::os::IniFile &ini)
{
    const auto texto = [&ini](const QString &chave) { return ini.readString(secao, chave); };
    const auto booleanoLido = [&ini](const QString &chave, bool padrao) {
        return TextoParaBooleano(ini.readString(secao, chave, padrao ? u"TRUE"_s : u"FALSE"_s), padrao);
    };
    const auto inteiro = [&ini](const QString &chave, int padrao) {
        bool ok = false;
        const int valor = ini.readString(secao, chave).trimmed().toInt(&ok);
        return ok ? valor : padrao;
    };
    ConfiguracaoGerador c;
    c.NOME = texto(u"NOME"_s);
    c.CPF = texto(u"CPF"_s);
    c.DATA = texto(u"DATA"_s);
    c.CAMINHO = texto(u"CAMINHO"_s);
    c.UNIDADE = texto(u"UNIDADE"_s);
    c.COD_ENT = texto(u"COD_ENT"_s);
    c.NOME_ENT = texto(u"NOME_ENT"_s);
    c.COMBOMES = inteiro(u"COMBOMES"_s, -1);
    // An index outside the lists leaves the period empty, whatever code was saved beside it.
    if (c.COMBOMES < 0 || c.COMBOMES > 14)
        c.COMBOMES = -1;
    else
        c.PERIODO = texto(u"PERIODO"_s).trimmed();
    c.COD_DESTINO = texto(u"COD_DESTINO"_s);
    c.NOME_DESTINO = texto(u"NOME_DESTINO"_s);
    c.CHEIO = booleanoLido(u"CHEIO"_s, false);
    c.CHLICITACAO = booleanoLido(u"CHLICITACAO"_s, false);
    c.CHCONTRATO = booleanoLido(u"CHCONTRATO"_s, false);
    c.RELACIONA = booleanoLido(u"RELACIONA"_s, true);
    c.CONTACONTMES = booleanoLido(u"CONTACONTMES"_s, true);
    c.RGCONTR = qBound(0, inteiro(u"RGCONTR"_s, 0), 1);
    c.RGLICIT = qBound(0, inteiro(u"RGLICIT"_s, 0), 1);
    c.CKCONTABIL = booleanoLido(u"CKCONTABIL"_s, true);
    c.CKORCAMENTO = booleanoLido(u"CKORCAMENTO"_s, true);
    c.CKPPA = booleanoLido(u"CKPPA"_s, true);
    c.CKPARTIR01 = booleanoLido(u"CKPARTIR01"_s, false);
    return c;
}

void GravaConfiguracaoGerador(platform::os::IniFile &ini, const ConfiguracaoGerador &c)
{
    QList<std::pair<QString, QString>> grupos { { u"CKCONTABIL"_s, booleano(c.CKCONTABIL) } };
    if (c.CKPPA)
        grupos.append({ u"CKPPA"_s, booleano(*c.CKPPA) });
    grupos.append({ u"CKORCAMENTO"_s, booleano(c.CKORCAMENTO) });
    GravaConfiguracaoComum(ini, c, grupos);
}

void GravaConfiguracaoComum(
    platform::os::IniFile &ini, const ConfiguracaoGerador &c, const QList<std::pair<QString, QString>> &grupos)
{
    const QList<std::pair<QString, QString>> valores = { { u"NOME"_s, c.NOME }, { u"CPF"_s, c.CPF },
        { u"DATA"_s, c.DATA }, { u"CAMINHO"_s, c.CAMINHO }, { u"UNIDADE"_s, c.UNIDADE }, { u"COD_ENT"_s, c.COD_ENT },
        { u"NOME_ENT"_s, c.NOME_ENT }, { u"COMBOMES"_s, QString::number(c.COMBOMES) },
        { u"COD_DESTINO"_s, c.COD_DESTINO }, { u"NOME_DESTINO"_s, c.NOME_DESTINO }, { u"CHEIO"_s, booleano(c.CHEIO) },
        { u"CHLICITACAO"_s, booleano(c.CHLICITACAO) }, { u"CHCONTRATO"_s, booleano(c.CHCONTRATO) },
        { u"RELACIONA"_s, booleano(c.RELACIONA) }, { u"CONTACONTMES"_s, booleano(c.CONTACONTMES) },
        { u"RGCONTR"_s, QString::number(c.RGCONTR) }, { u"RGLICIT"_s, QString::number(c.RGLICIT) } };
    for (const auto &[chave, valor] : valores + grupos)
        ini.writeString(secao, chave, valor);
    ini.writeString(secao, u"CKPARTIR01"_s, c.CKPARTIR01 ? u"-1"_s : u"0"_s);
    // Last, after the keys every layout writes: the period's code, for screens whose lists differ.
    ini.writeString(secao, u"PERIODO"_s, c.PERIODO);
}

QString AvisoUnidadeGestora()
{
    return u"Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\n"
           "Estão Corretos e de Acordo Com os Códigos do S I G F I S!\n\nPara isso Utilize o Menu:\n"
           "   > Relacionamento\n   >> Entidades Contábeis (MIRU - SIGFIS)"_s;
}

QString PastaComSeparador(const QString &pasta)
{
    if (pasta.isEmpty() || pasta.endsWith(u'/') || pasta.endsWith(u'\\'))
        return pasta;
    return pasta + u'/';
}

QString TamanhoArquivoKb(const QString &arquivo, QString (*kilobytes)(qint64 bytes))
{
    const QFileInfo informacao(arquivo);
    return (informacao.exists() ? kilobytes(informacao.size()) : u"1"_s) + u" Kb"_s;
}

EstadoPasta EstadoPasta::de(const QString &pasta)
{
    EstadoPasta estado;
    estado.existe = QFileInfo(pasta).isDir();
    if (!estado.existe)
        return estado;
    QTemporaryFile teste(PastaComSeparador(pasta) + u".kavoqz_XXXXXX"_s);
    if (!teste.open())
        estado.semGravacao = platform::os::fileErrorText(teste);
    return estado;
}

std::optional<RecusaGeracao> VerificaEscolhas(const EscolhasGeracao &e, const EstadoPasta &pasta)
{
    using platform::ui::MessageType;
    if (e.periodo.isEmpty())
        return RecusaGeracao { u"Escolha o Mês de Referência!"_s, MessageType::Information, u"cboMes"_s };
    if (e.nome.isEmpty())
        return RecusaGeracao { u"O Campo Nome do Responsável não pode Ficar em Branco!"_s, MessageType::Information,
            u"edNome"_s };
    if (e.cpf.isEmpty())
        return RecusaGeracao { u"O Campo CPF do Responsável não pode Ficar em Branco!"_s, MessageType::Information,
            u"edCPF"_s };
    if (QString(e.caminho).remove(u' ').isEmpty())
        return RecusaGeracao { u"Informe o caminho onde os arquivos seräo gerados!"_s, MessageType::Warning,
            u"btnAbrir"_s };
    if (!pasta.existe)
        return RecusaGeracao { u"Local onde o Arquivo será gerado Inexistente!"_s, MessageType::Warning,
            u"btnAbrir"_s };
    if (!pasta.semGravacao.isEmpty())
        return RecusaGeracao { u"Não é possível gravar no Local onde o Arquivo será gerado: %1!"_s.arg(
                                   pasta.semGravacao),
            MessageType::Warning, u"btnAbrir"_s };
    if (e.empresa.isEmpty())
        return RecusaGeracao { u"Escolha uma Entidade Contábil!"_s, MessageType::Information, u"edEmpresa"_s };
    if (e.empresa != u"1" && e.destino.isEmpty())
        return RecusaGeracao { u"Escolha uma Unidade de Destino!"_s, MessageType::Information, u"edDestino"_s };
    if (e.unidade.isEmpty())
        return RecusaGeracao { AvisoUnidadeGestora(), MessageType::Warning, u"edUnidade"_s };
    // A run over no file would end with the success message.
    if (e.arquivosMarcados == 0)
        return RecusaGeracao { u"Nenhum arquivo foi marcado para gerar!\nMarque os arquivos na aba \"Escolha os "
                               "Arquivos\"."_s,
            MessageType::Information, u"CheckXML"_s };
    return std::nullopt;
}

QString FiltroLogErros(const QString &status, const QString &arquivo)
{
    QString filtro;
    if (status == u"Erros")
        filtro = u"(STATUS = 'E')"_s;
    else if (status == u"Advertências")
        filtro = u"(STATUS = 'A')"_s;
    if (!arquivo.isEmpty() && arquivo != u"TODOS") {
        const QString tipo = u"(TIPO = '"_s + QString(arquivo).replace(u'\'', u"''"_s) + u"')"_s;
        filtro = filtro.isEmpty() ? tipo : filtro + u" and "_s + tipo;
    }
    return filtro;
}

} // namespace sigfis
