#pragma once

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class DefaultButtons;
class ProgramContext;

// The frame " Ayarlar " of the main window: sound, loop interval, start with
// the computer and the data folder. The reminder follows the live sound box
// and loop interval, whether saved or not; every save reads the boxes
// afresh.
class SettingsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit SettingsPanel(ProgramContext& context, QWidget* parent = nullptr);

    // Puts the stored settings into the boxes. A check box takes 0, 1 and 2
    // only; any other value throws the failure "invalid property value".
    void showStoredSettings(const QString& soundState, const QString& loopInterval,
                            const QString& autostartConsent);
    void showDataFolder(const QString& folder);
    // Enter in the frame saves the settings; in the data folder box it
    // changes the data folder.
    void setDefaultButtons(DefaultButtons& defaults);
    // The loop interval box and its label are usable only with sound on.
    void applySoundBoxState();

    bool soundOn() const;
    QString loopIntervalText() const;

    // The settings save. Returns true when everything it is meant to store
    // was stored: false when the loop interval was refused or the settings
    // store could not be written, each after telling the user.
    bool saveSettings();
    // The data-folder change, after asking.
    void changeDataFolder();

private:
    bool store(const QString& section, const QString& key, const QString& value);

    ProgramContext& context_;
    QCheckBox* Check1;
    QLabel* Label8;
    QLineEdit* Text1;
    QCheckBox* Check2;
    QPushButton* Command3;
    QLabel* Label9;
    QLineEdit* veriyolu;
    QPushButton* Command4;
};
