#pragma once

// The club's turnstiles as cards, in two pages over one `TurnikeNotifier` each:
// `TurnikelerPage`, the technical-service list (tokens, add, edit, delete, web panel), and
// `MusteriAyarlariGecisKontrolAnasayfa`, the club's own overview (figures, settings per
// turnstile). Both show a failed first load as a failure with a retry, never as "no turnstiles".

#include "page/manager.h"
#include "widget/display/record_cards.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace geciskontrol {

class TurnikeNotifier;

//! What a list page shows and offers.
enum class TurnikeListVariant {
    //! `TurnikelerPage`: tokens, add (administrators), edit and delete (permission), web panel.
    teknikServis,
    //! `MusteriAyarlariGecisKontrolAnasayfa`: figures, and the settings page per turnstile.
    musteriAyarlari,
};

//! The pages a list opens. Each builds a page that the list pushes and waits for; the list
//! decides what to reload when it closes.
struct TurnikePageFactories
{
    //! The add page.
    std::function<QWidget *()> ekleme;
    //! The edit page of one turnstile.
    std::function<QWidget *(const QJsonObject &record)> duzenleme;
    //! The settings page of one turnstile.
    std::function<QWidget *(const QJsonObject &record)> ayarlar;

    //! The factories the pages use; tests and the program's wiring replace them.
    static TurnikePageFactories &current();
    //! The module's own pages.
    static TurnikePageFactories defaults();
};

//! One turnstile: badge, name (and "silindi" for a removed one), branch, on the technical list
//! its tokens, the code, model and connection lines, and the variant's actions.
class TurnikeCard : public QWidget
{
    Q_OBJECT
public:
    TurnikeCard(const QJsonObject &record, const QString &branchName, TurnikeListVariant variant,
                bool canChange, QWidget *parent = nullptr);

    const QJsonObject &record() const { return m_record; }
    bool isRemoved() const { return m_removed; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *branchLabel() const { return m_branch; }
    //! The "silindi" tag; null for a turnstile in use.
    QLabel *removedTag() const { return m_removedTag; }
    //! Technical list only; null on the overview.
    QLabel *publicTokenLabel() const { return m_publicToken; }
    QLabel *tokenLabel() const { return m_token; }
    //! Null when the record has no such value.
    QLabel *codeLabel() const { return m_code; }
    QLabel *modelLabel() const { return m_model; }
    QLabel *connectionLabel() const { return m_connection; }
    //! Null where the variant or the user's rights leave them out.
    QWidget *editButton() const { return m_edit; }
    QWidget *deleteButton() const { return m_delete; }
    QPushButton *webPanelButton() const { return m_webPanel; }

signals:
    void editRequested(const QJsonObject &record);
    void deleteRequested(const QJsonObject &record);
    void webPanelRequested(const QJsonObject &record);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *detailLine(QVBoxLayout *column, const QString &icon, const QString &labelKey,
                       const QString &value, const QString &objectName);
    QLabel *tokenLine(QVBoxLayout *column, const QString &labelKey, const QString &value,
                      const QString &objectName);
    void arrangeActions();

    QJsonObject m_record;
    bool m_removed = false;
    QLabel *m_name = nullptr;
    QLabel *m_branch = nullptr;
    QLabel *m_removedTag = nullptr;
    QLabel *m_publicToken = nullptr;
    QLabel *m_token = nullptr;
    QLabel *m_code = nullptr;
    QLabel *m_model = nullptr;
    QLabel *m_connection = nullptr;
    QWidget *m_edit = nullptr;
    QWidget *m_delete = nullptr;
    QPushButton *m_webPanel = nullptr;
    QWidget *m_actions = nullptr;
    QBoxLayout *m_actionsLayout = nullptr;
};

//! The body of both pages over the page's notifier (not owned).
class TurnikeListContent : public QWidget, public core::Manager
{
    Q_OBJECT
public:
    TurnikeListContent(TurnikeNotifier *notifier, TurnikeListVariant variant,
                       QWidget *parent = nullptr);

    TurnikeListVariant variant() const { return m_variant; }
    TurnikeNotifier &notifier() const { return *m_notifier; }

    //! The centred progress circle of a load with nothing to show.
    QWidget *loadingPanel() const { return m_loading; }
    //! The technical list's notice; null on the overview.
    QWidget *notice() const { return m_notice; }
    //! "yeni_turnike_ekle"; null on the overview and for users who are not administrators.
    QWidget *addButton() const { return m_add; }
    //! The overview's thin progress bar during a reload; null on the technical list.
    QProgressBar *progressBar() const { return m_progress; }
    QScrollArea *scrollArea() const { return m_scroll; }
    //! The overview's figures card; null on the technical list.
    QWidget *statistics() const { return m_statistics; }
    QLabel *totalLabel() const { return m_total; }
    QLabel *activeLabel() const { return m_active; }
    QLabel *withTokenLabel() const { return m_withToken; }
    QWidget *emptyPanel() const { return m_empty; }
    //! Shown for a failed load with no cards to keep.
    QWidget *failurePanel() const { return m_failure; }
    QLabel *failureText() const { return m_failureText; }
    QPushButton *retryButton() const { return m_retry; }
    QList<TurnikeCard *> cards() const { return m_cards.cards(); }

    //! The add page; the list reloads when it closes, whatever happened there.
    QCoro::Task<> openEkleme();
    //! The edit page (technical list) or the settings page (overview) of `record`; only the
    //! settings page reloads the list when it closes.
    QCoro::Task<> openDuzenleme(QJsonObject record);
    //! The delete dialog of `record` over this page.
    void openSilme(const QJsonObject &record);
    //! Opens the web panel of `record` with the platform's launcher; a toast tells when there
    //! is no usable address or the launcher refused it.
    QCoro::Task<> openWebPanel(QJsonObject record);

private:
    void rebuild();
    void rebuildCards();
    void startLoad();
    QWidget *buildStatistics(QWidget *parent);
    QWidget *buildEmptyPanel(QWidget *parent);
    QWidget *buildFailurePanel(QWidget *parent);

    QPointer<TurnikeNotifier> m_notifier;
    TurnikeListVariant m_variant;
    bool m_canChange = false;
    bool m_isAdmin = false;
    QWidget *m_loading = nullptr;
    QWidget *m_shown = nullptr;
    QWidget *m_notice = nullptr;
    QWidget *m_add = nullptr;
    QProgressBar *m_progress = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_statistics = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_active = nullptr;
    QLabel *m_withToken = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_failure = nullptr;
    QLabel *m_failureText = nullptr;
    QPushButton *m_retry = nullptr;
    QWidget *m_cardsBox = nullptr;
    QVBoxLayout *m_cardsLayout = nullptr;
    widget::RecordCards<TurnikeCard> m_cards;
};

//! The base of both pages: owns the notifier (the branch list of the branch state, the content
//! as its context) and starts its first load without waiting for it.
class TurnikeListPage : public QWidget
{
    Q_OBJECT
public:
    TurnikeListContent *content() const { return m_content; }
    TurnikeNotifier &notifier() const { return *m_notifier; }

protected:
    //! Takes over `notifier`; a null one is made over the server's turnstile interface.
    TurnikeListPage(TurnikeNotifier *notifier, TurnikeListVariant variant, QWidget *parent);

private:
    TurnikeNotifier *m_notifier;
    TurnikeListContent *m_content;
};

//! `TurnikelerPage`: the technical-service list.
class TurnikelerPage : public TurnikeListPage
{
    Q_OBJECT
public:
    explicit TurnikelerPage(QWidget *parent = nullptr);
    //! Over a given notifier (taken over), for tests.
    explicit TurnikelerPage(TurnikeNotifier *notifier, QWidget *parent = nullptr);
};

//! `MusteriAyarlariGecisKontrolAnasayfa`: the club's turnstile overview.
class MusteriAyarlariGecisKontrolAnasayfa : public TurnikeListPage
{
    Q_OBJECT
public:
    explicit MusteriAyarlariGecisKontrolAnasayfa(QWidget *parent = nullptr);
    explicit MusteriAyarlariGecisKontrolAnasayfa(TurnikeNotifier *notifier,
                                                 QWidget *parent = nullptr);
};

//! The technical-service list ("turnike_teknik_ayar", "turnike_sistem_duzenleme").
QWidget *createTurnikelerPage();
//! The club's turnstile overview ("turnike_ayarlari").
QWidget *createMusteriAyarlariGecisKontrolAnasayfa();

} // namespace geciskontrol
