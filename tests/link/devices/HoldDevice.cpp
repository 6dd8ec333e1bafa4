// Holds a serial device open through QSerialPort, as another program on the
// same device would, until its standard input closes. Prints "held PID" once
// the device is open, or "failed: WHY".

#include <unistd.h>

#include <QCoreApplication>
#include <QSerialPort>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: hold_device DEVICE\n";
        return 2;
    }
    QSerialPort port(QString::fromLocal8Bit(argv[1]));
    if (!port.open(QIODevice::ReadWrite)) {
        std::cout << "failed: " << port.errorString().toStdString() << std::endl;
        return 1;
    }
    std::cout << "held " << getpid() << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
