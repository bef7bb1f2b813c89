#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

namespace velmora {

class SettingsState;

// The shader screen (QML type ShaderScreenModel): every shader in the user's order with its switch, the
// custom ones with their delete button, moving a row, and adding a custom shader.
class ShaderScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* settings READ settingsObject WRITE setSettingsObject NOTIFY changed)
    // One {id, name, sub, custom, on} per shader, in the order they run.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit ShaderScreenModel(QObject* parent = nullptr);
    QObject* settingsObject() const;
    void setSettingsObject(QObject* settings);
    QVariantList rows() const;

    Q_INVOKABLE void setOn(const QString& id, bool on);
    // Removes a custom shader and switches it off; built-in shaders stay.
    Q_INVOKABLE void remove(const QString& id);
    // The row at `from` moves to `to` (its final place); the order shown is saved.
    Q_INVOKABLE void move(int from, int to);
    // Adds a custom shader (not enabled, last in the list): an empty text when added, else the message.
    Q_INVOKABLE QString add(const QString& name, const QString& source);

Q_SIGNALS:
    void changed();

private:
    QPointer<SettingsState> m_settings;
};

}  // namespace velmora
