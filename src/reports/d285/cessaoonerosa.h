#pragma once

#include "core/data/periodfilter.h"
#include "core/intercept/firedac.h"
#include "core/intercept/tclientdataset.h"
#include "platform/data/fielddef.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace core {
class Tdm;
class TdmdXmlForFiles;
} // namespace core

namespace reports::d285 {

// The Cessão Onerosa registration of one model year (2024: four earlier exercises, 2025: five): the receipts
// document (application code, balance at 31/12/2019, amount received) and the expense document (three lines:
// 30 investments, 31 social security, 32 total, committed, liquidated and paid per exercise), one row per
// database number and entity, kept in the document store.
namespace cessaoonerosa {

// "CAD_CESSAO_ONEROSA_DELIB285_<year>.XML" and "DESP_CESSAO_ONEROSA_DELIB285_<year>.XML" in the data folder.
QString arquivoReceitas(int anoModelo);
QString arquivoDespesas(int anoModelo);
// The earlier exercises the model year keeps.
int anosAnteriores(int anoModelo);
platform::data::FieldDefs camposReceitas();
platform::data::FieldDefs camposDespesas(int anoModelo);
// "EMP", "LIQ" or "PAGO" with the years back: "EMP_ANO_ATUAL", "EMP_ANO_ANT", "EMP_ANO_ANT2" ...
QString campoAno(const QString &bloco, int anosAtras);
// The day and month of 'dd.mm.yyyy' in the year, the day cut to the month's last day (29 February of a leap
// exercise becomes the 28th).
QString dataNoAno(const QString &data, int ano);

const QString mensagemIncompleto = QStringLiteral("Cadastro de Aplicação de Recursos de Cessão Onerosa Incompleto!");
const QString mensagemVinculo = QStringLiteral("Digite o Vínculo Grupo e Vínculo Código.");
// A save of rows that another session changed since this one read them.
const QString mensagemAlterado = QStringLiteral("Registro alterado por outro usuário\rFeche e abra novamente a tela.");
const QString mensagemCarregado = QStringLiteral("Dados Carregados com Sucesso. Confira o valor e clique em Salvar");

} // namespace cessaoonerosa

// What the registration screens do with the documents and the accounting databases, without the widgets.
class TCadastroCessaoOnerosa
{
public:
    TCadastroCessaoOnerosa(core::Tdm &dm, int anoModelo);
    ~TCadastroCessaoOnerosa();

    int anoModelo() const { return m_anoModelo; }
    QString Entidade() const { return m_entidade; }
    // A blank code is the consolidated one, "0".
    void setEntidade(const QString &entidade);
    QString DtInicioPontos;
    QString DtFimPontos;

    // Open the documents (created empty, seeded once for the first entity) filtered to the entity and
    // the session's database number.
    void CarregarCadastro();
    void CarregarDespesas();
    // Store the entity's rows: the stored document is read again and only this entity's rows of this database
    // number are replaced, in one transaction. When another session changed those rows since this one read them,
    // the save is refused with core::XmlStoreChanged (mensagemAlterado) and nothing is stored.
    void SalvarReceitas();
    void SalvarDespesas();
    // The receipts row of the entity has its application group and code.
    bool vinculoPreenchido() const;
    // Puts the receipts row in edit (a new row for the entity when it has none).
    void editaReceita();
    // The description of an application code in table VINCODIGO (empty when there is none).
    QString descricaoVinculo(const QString &grupo, const QString &codigo);
    // A code set on the receipts row being edited takes its description (empty for a code that does not exist;
    // the code stays as typed).
    void vinculoAlterado();

    // The amount received in the exercise under the application code, into the receipts row (posted, not stored).
    void CarregarValorRecebido();
    // Every line for the exercise and its earlier years; returns the earlier years whose database could not be
    // opened (their columns keep their values).
    QStringList CarregarDespesasAnos();
    // The three sums of one line for one year; false when the year's database could not be opened.
    bool CarregarDespesaAno(platform::data::Dataset &linha, int GRUPO, int ano);
    // Points the query at the database of the year (the exercise's own connection or the earlier exercise's);
    // false when it cannot be opened, and the query is then left on no connection.
    bool ConectaBaseAno(Intercept::FireDAC::TFDQuery &query, int ano);
    // A clear message when the period is not of the exercise (the loaders' earlier years rest on it).
    QString validaPeriodo() const;

    Intercept::Tclientdataset::TClientDataSet CdsReceitas { QStringLiteral("CdsCadCessaoOnerosa") };
    Intercept::Tclientdataset::TClientDataSet CdsDespesas { QStringLiteral("CdsDespCessaoOnerosa") };
    Intercept::FireDAC::TFDQuery QrSoma { QStringLiteral("QrSoma") };

    core::Tdm &dm;

private:
    int db() const;
    int exercicio() const;
    void filtra(platform::data::Dataset &cds);
    void salva(Intercept::Tclientdataset::TClientDataSet &cds, const QString &arquivo,
        const platform::data::FieldDefs &campos, const QStringList &ordem);
    // Loads the stored document into cds again, filtered to the entity; cds stays as it is when the read fails.
    void releDocumento(Intercept::Tclientdataset::TClientDataSet &cds, const QString &arquivo,
        const platform::data::FieldDefs &campos);
    platform::data::Value soma(const QString &sql, const core::PeriodFilter &periodo);
    using Linha = QList<platform::data::Value>;
    // The entity's rows of this database number in ds, as the fields of campos.
    QList<Linha> linhasDaEntidade(platform::data::Dataset &ds, const platform::data::FieldDefs &campos) const;
    // Keeps the entity's rows of the document just loaded into cds, against which its next save is checked.
    void lembraLidas(platform::data::Dataset &cds, const QString &arquivo, const platform::data::FieldDefs &campos);

    struct ObservaVinculo : platform::data::DatasetObserver
    {
        TCadastroCessaoOnerosa *cadastro = nullptr;
        bool ativo = false;
        void datasetChanged(platform::data::Dataset &) override { }
        void scrolled(platform::data::Dataset &) override { }
        void recordChanged(platform::data::Dataset &dataset, platform::data::Field *field) override;
    } m_observaVinculo;

    int m_anoModelo;
    QString m_entidade = QStringLiteral("0");
    std::unique_ptr<core::TdmdXmlForFiles> m_xml;
    QHash<QString, QList<Linha>> m_lidas;
};

} // namespace reports::d285
