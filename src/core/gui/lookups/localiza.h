#pragma once

#include "core/intercept/firedac.h"
#include "core/intercept/tclientdataset.h"
#include "core/lookups/consultas.h"
#include "platform/db/queryprovider.h"

#include <QDialog>
#include <QSet>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace controls {
class TMIRUDBGridConsulta;
}

namespace core {

// Query, provider and client dataset of a look-up list on the exercise connection.
struct FonteLocaliza
{
    explicit FonteLocaliza(const QString &nome);
    Intercept::FireDAC::TFDQuery query;
    platform::db::QueryProvider provider { query };
};

// The session's database-number clause (TCadCli::FiltraDB).
FiltroBase filtroDaSessao();

// The common frame of the look-up dialogs: title band, body, OK and cancel buttons, centred; Enter in the
// registered controls and a double-click in the list confirm.
class TFrmLocalizaBase : public QDialog
{
    Q_OBJECT

public:
    QPushButton *botaoOk() const { return m_btnOk; }
    QPushButton *botaoCancela() const { return m_btnCancela; }

protected:
    TFrmLocalizaBase(const QString &caption, const QString &titulo, QWidget *parent);
    QVBoxLayout *corpo() const { return m_corpo; }
    // The striped list over a dataset; enterConfirma: Enter in it presses OK.
    controls::TMIRUDBGridConsulta *criaGrade(platform::data::Dataset &dataset, bool enterConfirma);
    // The lists let go of their datasets (called first by a destructor whose members hold them).
    void soltaGrades();
    void botoes(const QString &ok, const QString &cancela, bool okPadrao);
    void enterConfirma(QWidget *widget) { m_enterConfirma.insert(widget); }
    // A click on a column title orders the list by that column ascending, every time, and goes to the first row.
    void tituloOrdenaAscendente(controls::TMIRUDBGridConsulta *grade);
    // Every field hidden but the listed ones, with their titles, whenever the dataset opens.
    static void colunas(platform::data::Dataset &dataset, const QList<std::pair<QString, QString>> &visiveis);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVBoxLayout *m_corpo = nullptr;
    QPushButton *m_btnOk = nullptr;
    QPushButton *m_btnCancela = nullptr;
    QSet<QObject *> m_enterConfirma;
};

// Entities. A caller may replace the command text of cdsLocEmpresa and open it before showing.
class TFrmPesquisaEmpresa : public TFrmLocalizaBase
{
    Q_OBJECT

public:
    explicit TFrmPesquisaEmpresa(QWidget *parent = nullptr);
    ~TFrmPesquisaEmpresa() override;
    FonteLocaliza fonte { QStringLiteral("sqlLocEmpresa") };
    Intercept::Tclientdataset::TClientDataSet cdsLocEmpresa { QStringLiteral("cdsLocEmpresa") };
    controls::TMIRUDBGridConsulta *grade() const { return m_grade; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    controls::TMIRUDBGridConsulta *m_grade = nullptr;
};

// A list opened whenever the dialog is shown, from a statement of the session.
class TFrmLocalizaLista : public TFrmLocalizaBase
{
    Q_OBJECT

public:
    ~TFrmLocalizaLista() override;

protected:
    TFrmLocalizaLista(const QString &caption, const QString &titulo, const QString &nomeResultado,
        std::function<QString()> sql, QWidget *parent);
    void showEvent(QShowEvent *event) override;

    FonteLocaliza m_fonte;
    Intercept::Tclientdataset::TClientDataSet m_resultado;

private:
    std::function<QString()> m_sql;
};

// Entity groups.
class TFLocalizaEmpGrupo : public TFrmLocalizaLista
{
    Q_OBJECT

public:
    explicit TFLocalizaEmpGrupo(QWidget *parent = nullptr);
    Intercept::Tclientdataset::TClientDataSet &cdsLocGrupo = m_resultado;
};

// Special funds.
class TFrmPesquisaFundo : public TFrmLocalizaLista
{
    Q_OBJECT

public:
    explicit TFrmPesquisaFundo(QWidget *parent = nullptr);
    Intercept::Tclientdataset::TClientDataSet &cdsLocFundo = m_resultado;
};

// The destination units of one entity.
class TFrmPesquisaDestino : public TFrmLocalizaBase
{
    Q_OBJECT

public:
    explicit TFrmPesquisaDestino(QWidget *parent = nullptr);
    ~TFrmPesquisaDestino() override;
    QString CodEntidade;
    FonteLocaliza fonte { QStringLiteral("sqlLocDestino") };
    Intercept::Tclientdataset::TClientDataSet CdsLocDestino { QStringLiteral("CdsLocDestino") };
    controls::TMIRUDBGridConsulta *grade() const { return m_grade; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    controls::TMIRUDBGridConsulta *m_grade = nullptr;
};

// Bank accounts. Remembers, for the life of the process, the account last confirmed.
class TFrmpesqconta : public TFrmLocalizaBase
{
    Q_OBJECT

public:
    explicit TFrmpesqconta(QWidget *parent = nullptr);
    ~TFrmpesqconta() override;
    QString CodEmp;
    QString FiltroTipoRelatorio;
    QLineEdit *EDITCONTA = nullptr;
    QLineEdit *EDITCONTACOMPLETA = nullptr;
    QLineEdit *editbanco = nullptr;
    FonteLocaliza fonte { QStringLiteral("sqlLocDescon") };
    Intercept::Tclientdataset::TClientDataSet cdsLocDescon { QStringLiteral("cdsLocDescon") };
    static QString UltimaContaSelecionada;

    void Procurar();
    controls::TMIRUDBGridConsulta *grade() const { return m_grade; }
    // Confirming by the button, the Enter key or a double-click remembers the account.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    controls::TMIRUDBGridConsulta *m_grade = nullptr;
};

// Any table, searched by a description column.
class Tfrmpesquisa : public TFrmLocalizaBase
{
    Q_OBJECT

public:
    explicit Tfrmpesquisa(QWidget *parent = nullptr);
    ~Tfrmpesquisa() override;
    QString TABELA;
    QString CAMPO;
    QString MostraCampos = QStringLiteral(" * ");
    QLineEdit *editDescricao = nullptr;
    FonteLocaliza fonte { QStringLiteral("sqlquery1") };
    Intercept::Tclientdataset::TClientDataSet query1 { QStringLiteral("query1") };

    // The condition every search keeps ("DB = n"); empty for none.
    QString baseCondition;

    // A statement the database refuses leaves the list as it was; the error goes on to the caller.
    void Pesquisar();
    // Lists the rows of `tabela` of the session's database number; the searches keep to that number.
    void openSessionTable(const QString &tabela);

protected:
    void showEvent(QShowEvent *event) override;
};

// The two-level tree of the application-code and cost-centre dialogs over their result dataset.
class TFrmLocalizaArvore : public TFrmLocalizaBase
{
    Q_OBJECT

public:
    // Rebuilds the tree from the dataset in its order; positions the dataset on the chosen leaf.
    void CARREGA();
    void PEGA();
    QTreeWidget *arvore() const { return m_arvore; }
    Intercept::Tclientdataset::TClientDataSet &resultado() { return m_resultado; }

protected:
    TFrmLocalizaArvore(const QString &caption, const QString &titulo, const QString &nomeResultado,
        const QStringList &colunas, const QString &avisoSemNo, QWidget *parent);
    void changeEvent(QEvent *event) override;
    // A reload on each activation of the dialog.
    virtual void ativado() = 0;

    FonteLocaliza m_fonte;
    Intercept::Tclientdataset::TClientDataSet m_resultado;

private:
    void noClicado(QTreeWidgetItem *item);
    QTreeWidget *m_arvore = nullptr;
    QStringList m_colunas; // group, group name, code, code name
    QString m_avisoSemNo;
    bool m_carregando = false;
};

// Application codes (vínculos).
class TFrmPesquisaVinculo : public TFrmLocalizaArvore
{
    Q_OBJECT

public:
    explicit TFrmPesquisaVinculo(QWidget *parent = nullptr);
    ~TFrmPesquisaVinculo() override;
    Intercept::Tclientdataset::TClientDataSet &cdsLocVinculo = m_resultado;
    QLineEdit *editNome = nullptr;
    QCheckBox *ckSomenteComUso = nullptr;
    void Pesquisar();

protected:
    void ativado() override { Pesquisar(); }
};

// Cost centres, with the option "Sempre Filtrar pela Ficha" kept in corfoco.ini.
class TFRMPESQEVENTO : public TFrmLocalizaArvore
{
    Q_OBJECT

public:
    explicit TFRMPESQEVENTO(QWidget *parent = nullptr);
    ~TFRMPESQEVENTO() override;
    Intercept::Tclientdataset::TClientDataSet &cdsLocEvento = m_resultado;
    QLineEdit *editNome = nullptr;
    QLineEdit *editCategoria = nullptr;
    QCheckBox *ckSempreFiltrar = nullptr;
    void Pesquisar();
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;
    void ativado() override;
};

} // namespace core
