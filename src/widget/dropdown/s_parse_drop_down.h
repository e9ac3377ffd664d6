#pragma once

#include "core/model/server_record.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/style/style.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractScrollArea;
class QLabel;
class QLineEdit;
class QListWidget;

namespace widget {

class IconView;
class ShrinkLabel;

//! Named options of `SParseDropDown` and `SParseDropDownWithSearch`.
struct SParseDropDownOptions
{
    std::optional<TextStyle> dropItemStyle{};
    //! Translation key of the all entry's label; "hepsi" when absent.
    std::optional<QString> emptyLabel{};
    //! A two-key path to a value appended to each label as " (value)".
    std::optional<QStringList> extraVal{};
    //! Offer the all entry (no record); absent counts as true.
    std::optional<bool> hepsiEkle{};
    std::optional<core::ServerRecord> selectedItem{};
    bool useBorder = false;
};

//! Receives the chosen record, or nothing for the all entry.
using SParseOnChange = std::function<void(std::optional<core::ServerRecord>)>;

//! The text form of a record's "objectId", by which the drop-downs identify records.
QString parseRecordId(const core::ServerRecord &record);
//! A record's label: its `labelKey` field, with the `extraVal` suffix when it can be read.
QString parseRecordLabel(const core::ServerRecord &record, const QString &labelKey,
                         const std::optional<QStringList> &extraVal);

//! Picks one of a page's server records, or the all entry: a drop-down button for up to five
//! records, `SParseDropDownWithSearch` for more.
class SParseDropDown : public QWidget
{
    Q_OBJECT
public:
    using Options = SParseDropDownOptions;
    //! Lists longer than this get the searchable field.
    static constexpr int kPlainLimit = 5;

    SParseDropDown(QList<core::ServerRecord> items, QString labelKey, SParseOnChange onChange,
                   Options options = {}, QWidget *parent = nullptr);

    //! Builds again with new records and choice, as a page rebuild would.
    void rebuild(QList<core::ServerRecord> items, std::optional<core::ServerRecord> selectedItem);
    //! Shows `selectedItem` (none: no choice) as the choice in the same control, so it keeps the
    //! focus; safe from the control's own change callback. The plain button keeps a picked entry
    //! for all shown as the choice of none.
    void setSelected(std::optional<core::ServerRecord> selectedItem);

    //! The plain button, or null when the searchable field is shown.
    DropDownButton *button() const;
    //! The searchable field, or null when the plain button is shown.
    class SParseDropDownWithSearch *searchField() const;
    //! The values offered by the plain button: "" for the all entry, then record identifiers.
    QStringList offeredValues() const { return m_values; }
    //! What the control shows: a label or the hint " - ".
    QString shownText() const;

private:
    void build();

    QList<core::ServerRecord> m_items;
    QString m_labelKey;
    SParseOnChange m_onChange;
    Options m_options;
    QStringList m_values;
    QWidget *m_content = nullptr;
};

//! A field that opens a floating panel with a search box and the records filtered locally by
//! their labels.
class SParseDropDownWithSearch : public QWidget
{
    Q_OBJECT
public:
    using Options = SParseDropDownOptions;
    static constexpr int kMaxPanelHeight = 320;
    static constexpr int kPanelGap = 4;

    SParseDropDownWithSearch(QList<core::ServerRecord> items, QString labelKey,
                             SParseOnChange onChange, Options options = {},
                             QWidget *parent = nullptr);
    ~SParseDropDownWithSearch() override;

    void rebuild(QList<core::ServerRecord> items, std::optional<core::ServerRecord> selectedItem);

    bool isOpen() const { return m_overlay != nullptr; }
    void open();
    void close();
    QString shownText() const;
    //! The open panel's search box and list (null while closed).
    QLineEdit *searchBox() const { return m_searchBox; }
    QListWidget *list() const { return m_list; }
    //! The "no result" line of the open panel (null while closed).
    QLabel *emptyLine() const { return m_emptyLine; }
    QWidget *panel() const;
    //! True while the arrow points up (the panel is open).
    bool arrowPointsUp() const { return m_overlay != nullptr; }
    //! The rows the open panel lists, as labels; the all row included.
    QStringList shownLabels() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::optional<int> selectedIndex() const;
    void refreshField();
    void refreshPanel();
    void pickRow(int row);
    void setArrow(bool up);

    QList<core::ServerRecord> m_items;
    QString m_labelKey;
    SParseOnChange m_onChange;
    Options m_options;
    QStringList m_labels;
    QString m_searchText;
    ShrinkLabel *m_label = nullptr;
    QLabel *m_arrow = nullptr;
    QPointer<DropOverlay> m_overlay;
    QLineEdit *m_searchBox = nullptr;
    QListWidget *m_list = nullptr;
    QLabel *m_emptyLine = nullptr;
    //! Record index per list row; -1 is the all row.
    QList<int> m_rowRecords;
    QList<QMetaObject::Connection> m_scrollWatches;
};

} // namespace widget
