// The least a tray program can be: one hidden window, one tray icon, one
// 15-second timer. It reports on stderr when its icon is shown.
#include <QApplication>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QWidget window;
    window.hide();
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::blue);
    QSystemTrayIcon icon{QIcon(pixmap)};
    QTimer tick;
    tick.start(15000);
    QTimer::singleShot(0, [&icon] {
        icon.show();
        std::fprintf(stderr, "tray icon shown\n");
    });
    return app.exec();
}
