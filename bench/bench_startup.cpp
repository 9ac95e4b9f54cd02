// Times the start of the real program as a user meets it: from the exec of
// `torvane FOLDER` (a folder of 1,000 empty files, fresh settings and
// history) until its main window, titled with the folder, is mapped on the X
// server and then painted (a line of its pixels holds more than two colours).
// The folder is listed before the window shows, so the first picture holds
// the listing. Measured from outside over the X protocol (libxcb), with the
// splash off and on, beside a plain Qt window started the same way (the
// floor of any Qt program that shows a window) and `torvane --version`.
//
//   bench_startup [--files N] [--runs N]
//
// Without a display it starts itself again under xvfb-run.

#include "benchtools.h"

#include <QApplication>
#include <QLabel>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using bench::Fail;
using bench::Median;

double Since(bench::Clock::time_point start)
{
    return std::chrono::duration<double>(bench::Clock::now() - start).count();
}

std::string WindowName(xcb_connection_t* c, xcb_window_t w)
{
    auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* r
            = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
        std::free(r);
        return a;
    };
    static const xcb_atom_t netName = atom("_NET_WM_NAME");
    static const xcb_atom_t utf8 = atom("UTF8_STRING");
    for (const auto& [property, type] :
        {std::pair {netName, utf8}, std::pair {xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)}}) {
        xcb_get_property_reply_t* r
            = xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 1024), nullptr);
        std::string name;
        if (r && xcb_get_property_value_length(r) > 0)
            name.assign(static_cast<const char*>(xcb_get_property_value(r)), size_t(xcb_get_property_value_length(r)));
        std::free(r);
        if (!name.empty())
            return name;
    }
    return {};
}

// True once the middle line of the window holds more than two colours.
bool Painted(xcb_connection_t* c, xcb_window_t w)
{
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    if (!g)
        return false;
    const uint16_t width = g->width;
    const int16_t y = int16_t(g->height / 2);
    std::free(g);
    xcb_get_image_reply_t* image
        = xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, y, width, 1, ~0u), nullptr);
    if (!image)
        return false;
    const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
    const int n = xcb_get_image_data_length(image) / 4;
    std::set<uint32_t> colours;
    for (int i = 0; i < n && colours.size() < 3; ++i)
        colours.insert(pixels[i] & 0xffffff);
    std::free(image);
    return colours.size() >= 3;
}

struct Times {
    double mapped = 0;
    double painted = 0;
};

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    for (const std::string& e : extraEnv)
        env.push_back(e);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
        Fail(std::string("spawn ") + args[0]);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Starts the program and waits for the map of a window whose name begins
// with title, then for its first picture.
Times TimeWindow(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& title)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        Fail("connect to the X server");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    Times t;
    const auto start = bench::Clock::now();
    const pid_t pid = Spawn(argv, env);
    xcb_window_t shown = XCB_WINDOW_NONE;
    pollfd fd {xcb_get_file_descriptor(c), POLLIN, 0};
    while (shown == XCB_WINDOW_NONE) {
        if (Since(start) > 60)
            Fail("no window titled " + title + " within 60 s");
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
            ::poll(&fd, 1, 100);
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const xcb_window_t w = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            if (WindowName(c, w).rfind(title, 0) == 0) {
                t.mapped = Since(start);
                shown = w;
            }
        }
        std::free(event);
    }
    while (!Painted(c, shown)) {
        if (Since(start) > 60)
            Fail("the window was never painted");
        ::usleep(200);
    }
    t.painted = Since(start);
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    xcb_disconnect(c);
    return t;
}

double TimeToExit(const std::vector<std::string>& argv)
{
    const auto start = bench::Clock::now();
    const pid_t pid = Spawn(argv, {});
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(argv[0] + " " + argv[1] + " failed");
    return Since(start);
}

void WriteFile(const std::string& path, const std::string& text)
{
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        Fail("write " + path);
    std::fputs(text.c_str(), f);
    std::fclose(f);
}

int PlainWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("plain window"));
    // A line of text across its middle, so that its first picture shows.
    auto* text = new QLabel(QString(QStringLiteral("plain window ")).repeated(12), &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(text);
    window.resize(1100, 720);
    window.show();
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--plain-window") == 0)
        return PlainWindow(argc, argv);
    if (std::getenv("DISPLAY") == nullptr || std::getenv("DISPLAY")[0] == 0) {
        if (argc > 1 && std::strcmp(argv[argc - 1], "--under-x") == 0)
            Fail("no display under xvfb-run");
        std::vector<const char*> again = {"xvfb-run", "-a", "-s", "-screen 0 1280x800x24 -nolisten tcp"};
        for (int i = 0; i < argc; ++i)
            again.push_back(argv[i]);
        again.push_back("--under-x");
        again.push_back(nullptr);
        ::execvp("xvfb-run", const_cast<char* const*>(again.data()));
        Fail("xvfb-run");
    }
    int files = 1000;
    int runs = 9;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--files") == 0)
            files = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::atoi(argv[i + 1]);
    }
    const std::string self = std::string(::realpath("/proc/self/exe", nullptr));
    const std::string program = self.substr(0, self.rfind('/')) + "/torvane";
    if (::access(program.c_str(), X_OK) != 0)
        Fail("no " + program + " beside the benchmark");

    char pattern[] = "/tmp/torvane-startup-XXXXXX";
    const std::string base = ::mkdtemp(pattern);
    const std::string folder = base + "/Pictures";
    ::mkdir(folder.c_str(), 0755);
    for (int i = 0; i < files; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "/photo_%05d.jpg", i);
        const int fd = ::open((folder + name).c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
        if (fd < 0)
            Fail("create the files");
        ::close(fd);
    }
    // The folder's own listing as a plain loop, for scale.
    std::vector<double> loop;
    for (int r = 0; r < runs; ++r)
        loop.push_back(bench::Seconds([&] {
            std::vector<std::string> names;
            if (DIR* d = ::opendir(folder.c_str())) {
                while (dirent* e = ::readdir(d))
                    names.emplace_back(e->d_name);
                ::closedir(d);
            }
            std::sort(names.begin(), names.end());
        }));

    const std::string title = "Torvane - " + folder;
    std::printf("| start | runs | to the window mapped | to its first picture |\n|---|---|---|---|\n");
    for (const bool splash : {false, true}) {
        std::vector<double> mapped, painted;
        const int n = splash ? std::min(runs, 3) : runs;
        for (int r = 0; r < n; ++r) {
            const std::string home = base + "/home" + std::to_string(splash) + "-" + std::to_string(r);
            ::mkdir(home.c_str(), 0755);
            ::mkdir((home + "/torvane").c_str(), 0755);
            WriteFile(
                home + "/torvane/Settings.ini", std::string("[General]\nShowSplash=") + (splash ? "Y" : "N") + "\n");
            const Times t = TimeWindow({program, folder},
                {"XDG_CONFIG_HOME=" + home, "XDG_STATE_HOME=" + home + "/state", "QT_QPA_PLATFORM=xcb",
                    "LC_ALL=C.UTF-8"},
                title);
            mapped.push_back(t.mapped);
            painted.push_back(t.painted);
        }
        std::printf("| torvane, %d files, splash %s | %d | %.0f ms | %.0f ms |\n", files, splash ? "on" : "off", n,
            Median(mapped) * 1e3, Median(painted) * 1e3);
    }
    std::vector<double> plainMapped, plainPainted, version;
    for (int r = 0; r < runs; ++r) {
        const Times t = TimeWindow({self, "--plain-window"}, {"QT_QPA_PLATFORM=xcb"}, "plain window");
        plainMapped.push_back(t.mapped);
        plainPainted.push_back(t.painted);
        version.push_back(TimeToExit({program, "--version"}));
    }
    std::printf("| a plain Qt window (QWidget) | %d | %.0f ms | %.0f ms |\n", runs, Median(plainMapped) * 1e3,
        Median(plainPainted) * 1e3);
    std::printf("\n| baseline | median |\n|---|---|\n| `torvane --version`, exec to exit | %.1f ms |\n"
                "| readdir and sort of the %d names | %.2f ms |\n",
        Median(version) * 1e3, files, Median(loop) * 1e3);
    std::string cleanup = "rm -rf '" + base + "'";
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
