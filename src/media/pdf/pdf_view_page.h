#pragma once

#include "core/async/latest_request.h"
#include "media/pdf/pdf_paper_format.h"

#include <QCoroTask>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPdfDocument;
class QStackedWidget;
class QToolButton;

namespace media {

class PdfPageList;

//! A PDF document that lies at a network address (invoices, contracts, stored files), shown as
//! a scrolling list of its pages with an action bar below them: print, the paper format ("A4"
//! or "Letter") and the orientation. The page has no app bar; it fills what its opener gives it.
//!
//! The document is downloaded when the page is first shown and again for every change of paper
//! format or orientation, never from a cache; the pages keep their own sizes, the paper only
//! shapes the printout. A failed download shows its text in place of the pages, bytes that are
//! no PDF "Unable to display the document". The address is never written to a log.
class PdfViewPage final : public QWidget
{
    Q_OBJECT
public:
    //! What the page shows in place of the pages: the progress indicator, the pages or an error.
    enum class State { Loading, Pages, Error };
    Q_ENUM(State)

    //! The job name of every printout.
    static inline const QString kJobName = QStringLiteral("Document");
    //! Shown when the bytes cannot be read as a PDF document.
    static inline const QString kUnableToDisplay = QStringLiteral("Unable to display the document");

    explicit PdfViewPage(QString url, QWidget *parent = nullptr);
    ~PdfViewPage() override;

    QString url() const { return m_url; }
    State state() const { return m_state; }
    //! The text shown in place of the pages; empty unless the state is Error.
    QString errorText() const;
    //! The document shown, or null.
    std::shared_ptr<QPdfDocument> document() const { return m_document; }

    PdfPageList *pageList() const { return m_pages; }
    QWidget *actionBar() const { return m_actionBar; }
    QToolButton *printButton() const { return m_print; }
    QToolButton *paperFormatButton() const { return m_formatButton; }
    //! The paper choices the format button opens.
    QMenu *paperFormatMenu() const { return m_formatMenu; }
    QToolButton *orientationButton() const { return m_orientationButton; }

    //! The paper chosen for printing, an entry of `pdfPaperFormats()`.
    const PdfPaperFormat &paperFormat() const;
    //! Chooses the paper by its name ("A4", "Letter"); another choice downloads the document
    //! again. An unknown name changes nothing.
    void setPaperFormat(const QString &name);
    QPageLayout::Orientation orientation() const { return m_orientation; }
    //! Another orientation downloads the document again.
    void setOrientation(QPageLayout::Orientation orientation);

    //! Prints the shown document through the printer seam (`widget::PrintSeams`) on the chosen
    //! paper, each page scaled to fit a sheet. False when there is nothing to print, the user
    //! cancelled or printing failed (a failure is also shown as a toast).
    QCoro::Task<bool> print();

signals:
    void stateChanged(media::PdfViewPage::State state);
    //! The first page of a downloaded document was drawn.
    void firstPageShown();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    //! Downloads and shows the document; a newer reload makes this one stale.
    void reload();
    QCoro::Task<> load(quint64 generation);
    void showLoading();
    void showPages(std::shared_ptr<QPdfDocument> document);
    void showError(const QString &text);
    void setState(State state);
    void retranslate();
    void restyle();
    void updateActions();

    QString m_url;
    State m_state = State::Loading;
    std::shared_ptr<QPdfDocument> m_document;
    int m_formatIndex = 0;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    bool m_started = false;
    bool m_printing = false;
    core::LatestRequest m_generation;

    QStackedWidget *m_stack = nullptr;
    QWidget *m_loadingFace = nullptr;
    PdfPageList *m_pages = nullptr;
    QWidget *m_errorFace = nullptr;
    QLabel *m_errorIcon = nullptr;
    QLabel *m_errorLabel = nullptr;
    QWidget *m_actionBar = nullptr;
    QToolButton *m_print = nullptr;
    QToolButton *m_formatButton = nullptr;
    QMenu *m_formatMenu = nullptr;
    QList<QAction *> m_formatActions;
    QToolButton *m_orientationButton = nullptr;
};

} // namespace media
