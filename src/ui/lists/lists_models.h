#pragma once

#include "models/media_item.h"
#include "state/app_state.h"
#include "ui/frame/qml_singletons.h"
#include "ui/kit/media_refs.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace velmora {

// A view model that follows the application state: every change of it redraws the view (`changed`).
class AppStateView : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(velmora::AppState* app READ app WRITE setApp NOTIFY appChanged)
public:
    using QObject::QObject;
    AppState* app() const { return m_app; }
    void setApp(AppState* app);

Q_SIGNALS:
    void appChanged();
    void changed();
    // A brief message for the bottom of the screen.
    void message(const QString& text);

protected:
    // Called before `changed` whenever the state changed.
    virtual void refresh() {}

    QPointer<AppState> m_app;
    QMetaObject::Connection m_watch;
};

// Whether any of the user's collections holds the item's key.
bool inAnyCollection(const AppState& app, const QString& key);

// "Collection" or "In a collection" for a title's button.
QString collectionButtonLabel(const AppState& app, const QString& key);

// The collections screen, a collection page and the collections sheet: the user's named lists of titles.
class CollectionsModel : public velmora::AppStateView {
    Q_OBJECT
    QML_ELEMENT
    // One {name, subtitle} per collection in stored order; the subtitle counts found and saved titles.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
public:
    using AppStateView::AppStateView;

    QVariantList rows() const;
    int count() const;

    // Creates a collection; false (and "That name is taken." through `message`) for a blank or used name.
    Q_INVOKABLE bool create(const QString& name);
    Q_INVOKABLE bool rename(const QString& oldName, const QString& newName);
    Q_INVOKABLE void remove(const QString& name);

    // The sheet of one item: its heading and one {name, ticked, subtitle} per collection.
    Q_INVOKABLE QString heading(const QVariant& item) const;
    Q_INVOKABLE QVariantList sheetRows(const QVariant& item) const;
    Q_INVOKABLE void toggle(const QString& name, const QVariant& item);
    // Creates a collection and puts the item in it at once.
    Q_INVOKABLE bool createWith(const QString& name, const QVariant& item);
};

// One collection's titles (the collection page).
class CollectionPageModel : public velmora::AppStateView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString list READ list WRITE setList NOTIFY changed)
    Q_PROPERTY(velmora::MediaListModel* titles READ titles CONSTANT)
public:
    explicit CollectionPageModel(QObject* parent = nullptr);
    QString list() const { return m_list; }
    void setList(const QString& list);
    MediaListModel* titles() const { return m_titles; }
    // Takes the title of that row out of the collection and says so.
    Q_INVOKABLE void removeAt(int row);

protected:
    void refresh() override;

private:
    QString m_list;
    MediaListModel* m_titles;
};

// The My lists page: My list and every collection, in the saved or the alphabetical order.
class MyListsModel : public velmora::AppStateView {
    Q_OBJECT
    QML_ELEMENT
    // The chosen collection; empty for My list. A collection that no longer exists shows My list.
    Q_PROPERTY(QString chosen READ chosen WRITE setChosen NOTIFY changed)
    Q_PROPERTY(bool alphabetical READ alphabetical WRITE setAlphabetical NOTIFY changed)
    Q_PROPERTY(QString current READ current NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QStringList chips READ chips NOTIFY changed)
    Q_PROPERTY(int chipIndex READ chipIndex NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(velmora::MediaListModel* titles READ titles CONSTANT)
public:
    explicit MyListsModel(QObject* parent = nullptr);

    QString chosen() const { return m_chosen; }
    void setChosen(const QString& name);
    bool alphabetical() const { return m_alphabetical; }
    void setAlphabetical(bool on);
    QString current() const;
    QString title() const;
    QStringList chips() const;
    int chipIndex() const;
    QString emptyText() const;
    MediaListModel* titles() const { return m_titles; }

    Q_INVOKABLE void choose(int chip);
    // The title sheet's entries for a row: one {id, text, icon} each ("top", "up", "down", "remove").
    Q_INVOKABLE QVariantList entries(int row) const;
    Q_INVOKABLE void act(const QString& id, int row);
    Q_INVOKABLE void open(int row);
    // New list, rename and delete of the current collection; false with "That name is taken." on refusal.
    Q_INVOKABLE bool create(const QString& name);
    Q_INVOKABLE bool renameCurrent(const QString& name);
    Q_INVOKABLE void deleteCurrent();
    Q_INVOKABLE QString deleteTitle() const;

protected:
    void refresh() override;

private:
    QString m_chosen;
    bool m_alphabetical = false;
    MediaListModel* m_titles;
};

// The channel sheet: every personal change of one live channel.
class ChannelSheetModel : public velmora::AppStateView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant channel READ channel WRITE setChannel NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString providerLine READ providerLine NOTIFY changed)
    Q_PROPERTY(bool favorite READ favorite NOTIFY changed)
    Q_PROPERTY(bool pinned READ pinned NOTIFY changed)
    Q_PROPERTY(bool canMoveUp READ canMoveUp NOTIFY changed)
    Q_PROPERTY(bool canMoveDown READ canMoveDown NOTIFY changed)
    Q_PROPERTY(bool edited READ edited NOTIFY changed)
public:
    using AppStateView::AppStateView;

    QVariant channel() const { return QVariant::fromValue(MediaItemRef(m_channel)); }
    void setChannel(const QVariant& channel);
    QString title() const;
    QString providerLine() const;
    bool favorite() const;
    bool pinned() const;
    bool canMoveUp() const;
    bool canMoveDown() const;
    bool edited() const;

    Q_INVOKABLE void toggleFavorite();
    Q_INVOKABLE void pin();
    Q_INVOKABLE void unpin();
    Q_INVOKABLE void movePinned(int by);
    Q_INVOKABLE void hide();
    Q_INVOKABLE void reset();
    Q_INVOKABLE void rename(const QString& name);

private:
    const ChannelEdit* edit() const;
    MediaItem m_channel;
};

// The edited channels page: pinned channels in pin order, then the other edited ones.
class EditedChannelsModel : public velmora::AppStateView {
    Q_OBJECT
    QML_ELEMENT
    // One {key, icon, title, status, up, down} per listed channel.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    using AppStateView::AppStateView;
    QVariantList rows() const;
    Q_INVOKABLE void move(const QString& key, int by);
    Q_INVOKABLE void undo(const QString& key);
    Q_INVOKABLE void undoAll();
};

// The listed keys of the edited channels page: pins first, in their order, then the other edits.
QStringList editedChannelKeys(const ChannelEdits& edits);
// A listed channel's subtitle: "Pinned (n)", "Hidden", "Was \"name\"", joined by "  ·  ".
QString editedChannelStatus(const ChannelEdits& edits, const QString& key);

// Opens the sheets of the item menu from anywhere (QML singleton Sheets; the sheet host in the root view
// shows them over every screen and page).
class Sheets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static Sheets* instance();
    static Sheets* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    // A live channel: the channel sheet with its details entry; anything else: the peek sheet.
    Q_INVOKABLE void itemMenu(const QVariant& item);
    Q_INVOKABLE void channelSheet(const QVariant& channel, bool details = true) { Q_EMIT channelSheetRequested(channel, details); }
    // The channel sheet closed (its host says so), and a request to close it.
    Q_INVOKABLE void noteChannelSheetClosed() { Q_EMIT channelSheetClosed(); }
    Q_INVOKABLE void closeChannelSheet() { Q_EMIT closeChannelSheetRequested(); }
    Q_INVOKABLE void peek(const QVariant& item) { Q_EMIT peekRequested(item); }
    Q_INVOKABLE void collections(const QVariant& item) { Q_EMIT collectionsRequested(item); }
    // A brief message at the bottom of the screen.
    Q_INVOKABLE void message(const QString& text);

Q_SIGNALS:
    void channelSheetRequested(const QVariant& channel, bool details);
    void channelSheetClosed();
    void closeChannelSheetRequested();
    void peekRequested(const QVariant& item);
    void collectionsRequested(const QVariant& item);

private:
    Sheets() = default;
};

}  // namespace velmora
