#pragma once

// The package form: a new package or a change of a stored one. The page lays the form out over
// its PaketOlusturNotifier, writes every choice into it and starts the save; the notifier holds
// the values, loads the lists and talks to the server.

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace abonelik {

class PaketOlusturNotifier;

//! `PaketOlusturPage`: the package form page.
class PaketOlusturPage : public QWidget
{
    Q_OBJECT
public:
    //! `packet`: the stored package to change (none: a new one); `isCreditable`: for a new
    //! package, a session package; `onSaved`: runs after a successful save, before the page closes.
    explicit PaketOlusturPage(std::optional<QJsonObject> packet = std::nullopt,
                              bool isCreditable = false, std::function<void()> onSaved = {},
                              QWidget *parent = nullptr);
    ~PaketOlusturPage() override;

    //! The form state, alive as long as the page.
    PaketOlusturNotifier *notifier() const { return m_notifier; }
    //! The first load has not ended yet: only the progress indicator shows.
    bool isLoading() const { return m_loading; }
    //! A confirmed save runs: only the progress indicator shows.
    bool isSaving() const { return m_saving; }
    //! The card of a numbered section of the form (1 to 31, the heading 14 and the save button
    //! 31 included) while it shows; null while it is hidden or the form is not shown.
    QWidget *section(int number) const;
    //! The section numbers shown now, ascending.
    QList<int> shownSections() const;

    //! The save button's action: a blank name is refused with a toast; otherwise asks for
    //! confirmation, saves, and after the server accepted runs `onSaved` and closes the page.
    //! A refused save keeps the page open with everything entered.
    QCoro::Task<> save();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> start();
    void rebuild();
    QWidget *buildBody();
    int cardWidth() const;
    void applyCardWidth();

    PaketOlusturNotifier *m_notifier;
    std::function<void()> m_onSaved;
    bool m_loading = true;
    bool m_saving = false;
    bool m_confirming = false;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_progress = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_host = nullptr;
    QPointer<QWidget> m_body;
    QHash<int, QPointer<QWidget>> m_sections;
    int m_appliedCardWidth = -1;
};

} // namespace abonelik
