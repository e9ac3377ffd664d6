#pragma once

#include "module/brinvale/view/profile/authority_toggle.h"

#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <span>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace core {
class AppModule;
class ServerRecord;
} // namespace core

namespace brinvale {

class ProfileYetkiNotifier;
struct LegacyYetkiLine;

//! The staff permission editor for the user held by the `ProfileYetkiNotifier` it is given:
//! the locked views (own record, administrators), the tab row and the tab bodies ("personel",
//! "ozel", "super", "panel", "v1", "v1antrenor"), in a vertically scrolling page.
//!
//! The page is laid out anew when the record's identity or kind, the tab, the group or the
//! search changes, or when a key the layout depends on changes ("PanelShow", a branch key, a
//! module's "-full", a legacy parent key, a key whose entry adds its own element). Any other
//! change (a re-read after one toggle, a key becoming pending) updates the toggles of the
//! changed keys in place.
class RoleWidget : public QWidget
{
    Q_OBJECT
public:
    RoleWidget(ProfileYetkiNotifier *notifier, bool v1Mode, QWidget *parent = nullptr);
    ~RoleWidget() override;

    //! Whether `authorities` of `user` maps `key` to true.
    static bool isModuleAuthorized(const QString &key, const core::ServerRecord &user);

    bool v1Mode() const { return m_v1Mode; }
    const QString &selectedGroup() const { return m_selectedGroup; }
    const QString &searchText() const { return m_searchText; }
    //! The keys of every toggle drawn by the last layout, each once, in drawing order.
    const QStringList &shownKeys() const { return m_shownKeys; }
    //! The page keys of the tab buttons shown, in order.
    QStringList tabKeys() const;
    //! The toggles drawn for `key` (a key can be drawn twice: "accessAllBranch").
    QList<AuthorityToggle *> toggles(const QString &key) const;
    //! Module boxes of the panel tab by module name, in drawing order.
    QStringList panelModules() const;
    //! How often the page was laid out; a re-read after one toggle does not add to it.
    int layoutCount() const { return m_layoutCount; }
    //! The search box of the panel tab; null when the tab does not show it.
    QLineEdit *searchBox() const;

    //! Chooses the group ("temel" or "gelismis") and lays the page out.
    void setSelectedGroup(const QString &group);
    //! Sets the search (lower-cased and trimmed) and lays the page out.
    void setSearchText(const QString &text);
    //! The text of the key list dialog: every shown key in quotes, each followed by a comma.
    QString keyListText() const;

private:
    struct Snapshot
    {
        QString signature;
        QJsonObject authorities;
        QStringList pending;
    };

    void notifierChanged();
    void relayout();
    Snapshot snapshot() const;
    bool held(const QString &key) const;
    void dependOn(const QString &key) { m_layoutKeys.insert(key); }

    AuthorityToggle *addToggle(QVBoxLayout *into, AuthorityToggle::Face face);
    void onTap(const QString &key, bool held);

    void buildOwnRecord(QVBoxLayout *into);
    void buildAdmin(QVBoxLayout *into);
    void buildTabs(QVBoxLayout *into);
    void buildPersonel(QVBoxLayout *into);
    void buildOzel(QVBoxLayout *into);
    void buildSuper(QVBoxLayout *into);
    void buildPanel(QVBoxLayout *into);
    void buildPanelTools(QVBoxLayout *into);
    void buildV1(QVBoxLayout *into);
    void buildV1Antrenor(QVBoxLayout *into);
    void buildLegacyNotices(QVBoxLayout *into);
    void buildLegacyLines(QVBoxLayout *into, std::span<const LegacyYetkiLine> lines);
    QWidget *box(QWidget *content);

    QPointer<ProfileYetkiNotifier> m_notifier;
    bool m_v1Mode;
    QString m_selectedGroup = QStringLiteral("temel");
    QString m_searchText;
    QStringList m_shownKeys;
    QHash<QString, QList<QPointer<AuthorityToggle>>> m_toggles;
    QSet<QString> m_layoutKeys;
    QStringList m_tabKeys;
    QStringList m_panelModules;
    Snapshot m_seen;
    int m_layoutCount = 0;

    QScrollArea *m_scroll = nullptr;
    QWidget *m_page = nullptr;
    //! Survives layouts so that typing keeps its focus.
    QLineEdit *m_search = nullptr;
    bool m_searchShown = false;
};

} // namespace brinvale
