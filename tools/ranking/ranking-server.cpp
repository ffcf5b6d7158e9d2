// The stand-in ranking table: serves the table on 127.0.0.1 until interrupted.
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>
#include <string>

#include "platform/DataDir.hpp"
#include "platform/ServiceSettings.hpp"
#include "ranking/RankingServer.hpp"

// Returns 0 after a signal, 1 when the server cannot start and 2 without a credential.
int main(int argc, char** argv) {
    CLI::App app{"A local stand-in of the hosted ranking table, on 127.0.0.1."};
    std::string dataDir;
    int port = 0;
    std::string hostility = "none";
    int delayMs = 3000;
    app.add_option("--data-dir", dataDir, "Where ranking-table.json is kept (and settings.json is read)");
    app.add_option("--port", port, "Port to listen on; 0 picks a free one")->check(CLI::Range(0, 65535));
    app.add_option("--hostile", hostility, "Answer badly: none, slow, error, malformed, wrong-types, oversized")
        ->check(CLI::IsMember({"none", "slow", "error", "malformed", "wrong-types", "oversized"}));
    app.add_option("--delay-ms", delayMs, "How long a slow answer waits")->check(CLI::NonNegativeNumber);
    // Returns from main by itself on a bad option or --help.
    CLI11_PARSE(app, argc, argv);

    // The credential is not an option: a command line is visible to every user of the machine.
    const std::filesystem::path dir = dataDir.empty() ? platform::DefaultDataDir() : std::filesystem::path(dataDir);
    const platform::ServiceSettings services = platform::LoadServiceSettings(dir);
    tools::RankingServerSettings settings;
    settings.dataDir = dir;
    settings.credential = services.rankingCredential;
    settings.port = port;
    settings.delayMs = delayMs;
    // The result can be ignored: the option check above admits only the six names this function
    // knows.
    tools::ParseHostility(hostility, settings.hostility);
    // Start refuses an empty credential too, but its failure would be reported below as a port
    // problem.
    if (settings.credential.empty()) {
        std::cerr << "ranking-server: set the write credential first (SPELLFIELD_RANKING_CREDENTIAL, or "
                     "\"rankingCredential\" in settings.json of the data directory)\n";
        return 2;
    }

    // Signals are taken by sigwait below, not by a handler, so stopping runs on this thread.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must come before Start: new threads inherit the mask. A server thread with these signals
    // unblocked could receive one, and its default action would end the process without Stop. One
    // that arrives during startup stays pending until sigwait.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    tools::RankingServer server(settings);
    if (!server.Start()) {
        std::cerr << "ranking-server: could not listen on 127.0.0.1 port " << port << '\n';
        return 1;
    }
    // With port 0 this line is where the chosen port is shown; endl flushes it, so a program
    // reading through a pipe gets it at once.
    std::cout << "ranking-server listening on " << server.url() << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
    return 0;
}
