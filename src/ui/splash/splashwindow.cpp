#include "ui/splash/splashwindow.h"

#include "core/common/programinfo.h"
#include "ui/common/accessibility.h"
#include "ui/common/programicon.h"
#include "ui/common/twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* namedLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Sizes set the splash's lines apart, all in the regular face: a bold face
// would be loaded for these three seconds only and then kept in memory all day
// by a program that shows no other bold text until its window is opened.
void scaleFont(QLabel* label, qreal factor) {
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * factor);
    label->setFont(font);
}

#ifdef Q_OS_WIN
const QString kPlatformLine = QStringLiteral("Windows® sistemleri için");
const QString kTrademarkLine =
    QStringLiteral("Windows® markası Microsoft® firmasının tescilli markasıdır.");
#else
// The trademark line concerns the Windows build only.
const QString kPlatformLine = QStringLiteral("Linux sistemleri için");
const QString kTrademarkLine;
#endif

} // namespace

SplashWindow::SplashWindow(MainWindowLoader loadMainWindow, QWidget* parent)
    : QWidget(parent, Qt::Dialog), loadMainWindow_(std::move(loadMainWindow)) {
    setObjectName(QStringLiteral("frmSplash"));
    setAccessibleRole(this, QAccessible::Dialog);
    setWindowTitle(QStringLiteral("Velmorıcı"));
    setWindowIcon(programIcon());
    // A fixed dialog border without buttons, kept above every other window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_ShowWithoutActivating, true);

    // The three ticks count from the splash's load, as the start of the
    // program: laying out and drawing its lines happens within them, not
    // before them, so the main window is ready three seconds after launch.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // Three ticks should be three seconds, not up to 5 % later each.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &SplashWindow::tick);
    Timer1->start();

    buildControls();
    // The designed size, or larger where the desktop's font needs more room.
    setFixedSize(twipsSize(this, 7095, 4050).expandedTo(layout()->totalMinimumSize()));
}

SplashWindow::~SplashWindow() = default;

void SplashWindow::buildControls() {
    // An etched frame without a caption. Drawing it needs no picture, where
    // the style's group box frame is one to decode.
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);

    imgLogo = namedLabel(Frame1, "imgLogo", QString());
    imgLogo->setPixmap(programIcon().pixmap(96, 96));
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setAccessibleName(QStringLiteral("Velmorıcı simgesi"));
    lblProductName = namedLabel(Frame1, "lblProductName", QStringLiteral("VELMORICI"));
    scaleFont(lblProductName, 2.4);
    lblVersion = namedLabel(Frame1, "lblVersion", QStringLiteral("Sürüm 4.0"));
    scaleFont(lblVersion, 1.2);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPlatform = namedLabel(Frame1, "lblPlatform", kPlatformLine);
    scaleFont(lblPlatform, 1.2);
    lblWarning = namedLabel(Frame1, "lblWarning", QStringLiteral("VELMORICI motoru 4.0/2010"));
    Label2 = namedLabel(Frame1, "Label2", kTrademarkLine);
    Label2->setWordWrap(true);
    lblMaker = namedLabel(Frame1, "lblMaker", programinfo::makerName());
    lblContact = namedLabel(Frame1, "lblContact", programinfo::contactLine());
    lblAuthor = namedLabel(Frame1, "lblAuthor", programinfo::authorLine());
    lblLicence = namedLabel(Frame1, "lblLicence", programinfo::licenceLine());
    for (QLabel* small : {lblMaker, lblContact, lblAuthor, lblLicence})
        scaleFont(small, 0.9);
    lblContact->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLicence->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The name block beside the logo, the makers' lines at the foot; each
    // has its own columns so the long lines never squeeze the short ones.
    auto* names = new QGridLayout;
    names->addWidget(lblProductName, 0, 0, 1, 2);
    names->addWidget(lblWarning, 1, 0, 1, 2);
    names->addWidget(lblPlatform, 2, 0);
    names->addWidget(lblVersion, 2, 1);
    names->setColumnStretch(0, 1);
    auto* top = new QHBoxLayout;
    top->setSpacing(twipsToPixels(this, 240));
    top->addWidget(imgLogo);
    top->addLayout(names, 1);
    auto* makers = new QGridLayout;
    makers->addWidget(lblMaker, 0, 0);
    makers->addWidget(lblContact, 0, 1);
    makers->addWidget(lblAuthor, 1, 0);
    makers->addWidget(lblLicence, 1, 1);

    auto* frame = new QVBoxLayout(Frame1);
    frame->addStretch(1);
    frame->addLayout(top);
    frame->addWidget(Label2);
    frame->addStretch(1);
    frame->addLayout(makers);

    auto* outer = new QVBoxLayout(this);
    const int margin = twipsToPixels(this, 120);
    outer->setContentsMargins(margin, margin, margin, margin);
    outer->addWidget(Frame1);
}

void SplashWindow::placeCentred() {
    const QScreen* where = screen();
    if (!where)
        return;
    // The frame is known once the window is shown; before that the client
    // area stands for it.
    const QRect area = where->availableGeometry();
    const QSize outer = frameGeometry().size();
    move(area.center() - QPoint((outer.width() - 1) / 2, (outer.height() - 1) / 2));
}

void SplashWindow::showAndWait() {
    lblVersion->setText(versionText());
    placeCentred();
    show();
    placeCentred();
}

void SplashWindow::tick() {
    ++ticks_;
    if (ticks_ != 3)
        return;
    Timer1->stop();
    closingByProgram_ = true;
    close();
    loadMainWindow_();
}

void SplashWindow::closeEvent(QCloseEvent* event) {
    // Alt+F4 or the window manager's close would take the timer, and the
    // main window's load with it; the splash goes only at its third tick.
    if (!closingByProgram_) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
