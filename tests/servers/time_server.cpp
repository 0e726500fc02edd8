// The time server of the scenario scripts: answers every request on
// 127.0.0.1 with the header line it is given, writes its port as the first
// line of its output, and stops by itself after two minutes if nobody ends it.
//
//   tornq_time_server "Date: Thu, 02 May 2024 12:00:00 GMT"
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "tests/support/loopback_server.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tornq_time_server \"Name: value\"\n";
        return 2;
    }
    test_support::LoopbackServer server(test_support::LoopbackServer::Response(std::string(argv[1]) + "\r\n"));
    std::cout << server.port() << std::endl;
    std::this_thread::sleep_for(std::chrono::minutes(2));
    return 0;
}
