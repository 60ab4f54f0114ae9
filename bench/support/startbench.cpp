// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// velmora_startbench: times programs from their start to a moment they report through the
// benchmark probe, and samples the resident memory of their whole process tree then.
//
//   velmora_startbench [--runs N] [--until EVENT] [--tsv] <label>=<command line> ...
//
// EVENT is the probe line to time up to: "first-frame" or "document-complete" (by default
// the first probe line of any kind). --tsv prints tab-separated rows instead of a table.
//
// The commands run in turn, N times each after one warm-up run, so that a floor and the
// program it is compared with share the machine's state. The table gives the median start
// time and the median resident memory (the sum over the process and its children), and the
// ratio of each to the first command's. The proportional set size (each shared page counted
// once over all processes that map it, in shares) is summed over the tree beside it: the sum
// of resident sizes counts a page shared by the browser engine's processes once for each.
// The anonymous part of it (Pss_Anon + Pss_Shmem: heaps, stacks, shared memory) comes last:
// the rest, the mapped files, is shared with whatever else on the machine maps the same
// libraries, so it moves with the other programs running, and the anonymous part does not.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace {

struct Command {
  QString label;
  QString program;
  QStringList arguments;
};

struct Sample {
  double milliseconds = 0;
  double residentMiB = 0;
  double proportionalMiB = 0;
  double anonymousMiB = 0;
};

struct ProportionalSize {
  long totalKiB = 0;
  long anonymousKiB = 0;
};

struct TreeMemory {
  long residentKiB = 0;
  ProportionalSize proportional;
};

// The value of the "<name>:" line of /proc's memory summaries, in kB.
long kibibytesAfter(const QByteArray& line, const char* name) {
  return line.mid(qsizetype(qstrlen(name))).trimmed().split(' ').first().toLong();
}

// The proportional set size of process `pid` and its anonymous part (Pss_Anon + Pss_Shmem).
ProportionalSize proportionalSize(qint64 pid) {
  ProportionalSize size;
  QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
  if (!rollup.open(QIODevice::ReadOnly)) return size;
  for (const QByteArray& line : rollup.readAll().split('\n')) {
    if (line.startsWith("Pss:")) size.totalKiB = kibibytesAfter(line, "Pss:");
    if (line.startsWith("Pss_Anon:")) size.anonymousKiB += kibibytesAfter(line, "Pss_Anon:");
    if (line.startsWith("Pss_Shmem:")) size.anonymousKiB += kibibytesAfter(line, "Pss_Shmem:");
  }
  return size;
}

// Resident and proportional set sizes, in kB, summed over `root` and every process below it.
TreeMemory treeMemory(qint64 root) {
  std::multimap<qint64, qint64> children;
  std::map<qint64, long> resident;
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    bool isPid = false;
    const qint64 pid = entry.toLongLong(&isPid);
    if (!isPid) continue;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) continue;
    qint64 parent = -1;
    long rss = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (line.startsWith("PPid:")) parent = line.mid(5).trimmed().toLongLong();
      if (line.startsWith("VmRSS:")) rss = line.mid(6).trimmed().split(' ').first().toLong();
    }
    children.emplace(parent, pid);
    resident[pid] = rss;
  }
  TreeMemory total;
  std::vector<qint64> pending{root};
  while (!pending.empty()) {
    const qint64 pid = pending.back();
    pending.pop_back();
    total.residentKiB += resident[pid];
    const ProportionalSize size = proportionalSize(pid);
    total.proportional.totalKiB += size.totalKiB;
    total.proportional.anonymousKiB += size.anonymousKiB;
    auto [first, last] = children.equal_range(pid);
    for (auto it = first; it != last; ++it) pending.push_back(it->second);
  }
  return total;
}

struct Options {
  int runs = 10;
  QByteArray until = "VELMORA_BENCH ";
  bool tsv = false;
};

std::optional<Sample> runOnce(const Command& command, const QByteArray& until) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("VELMORA_BENCH_PROBE"), QStringLiteral("1"));
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.setStandardErrorFile(QProcess::nullDevice());
  QElapsedTimer timer;
  timer.start();
  process.start(command.program, command.arguments);
  if (!process.waitForStarted(10000)) return std::nullopt;
  Sample sample;
  QByteArray output;
  while (!output.contains(until)) {
    if (!process.waitForReadyRead(30000)) break;
    output += process.readAllStandardOutput();
  }
  sample.milliseconds = double(timer.nsecsElapsed()) / 1e6;
  const bool reported = output.contains(until);
  if (reported) {
    const TreeMemory memory = treeMemory(process.processId());
    sample.residentMiB = double(memory.residentKiB) / 1024.0;
    sample.proportionalMiB = double(memory.proportional.totalKiB) / 1024.0;
    sample.anonymousMiB = double(memory.proportional.anonymousKiB) / 1024.0;
  }
  process.terminate();
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished(5000);
  }
  if (!reported) return std::nullopt;
  return sample;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QStringList arguments = application.arguments().mid(1);
  Options options;
  while (!arguments.isEmpty() && arguments.first().startsWith(QStringLiteral("--"))) {
    const QString option = arguments.takeFirst();
    if (option == QStringLiteral("--tsv")) {
      options.tsv = true;
    } else if (option == QStringLiteral("--runs") && !arguments.isEmpty()) {
      options.runs = std::max(1, arguments.takeFirst().toInt());
    } else if (option == QStringLiteral("--until") && !arguments.isEmpty()) {
      options.until = "VELMORA_BENCH " + arguments.takeFirst().toLatin1() + '\n';
    }
  }
  const int runs = options.runs;
  std::vector<Command> commands;
  for (const QString& argument : arguments) {
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    if (equals <= 0) continue;
    QStringList words = QProcess::splitCommand(argument.mid(equals + 1));
    if (words.isEmpty()) continue;
    commands.push_back({argument.left(equals), words.takeFirst(), words});
  }
  if (commands.empty()) {
    std::fprintf(stderr,
                 "usage: velmora_startbench [--runs N] [--until EVENT] [--tsv] <label>=<command line> ...\n");
    return 2;
  }

  std::vector<std::vector<double>> times(commands.size()), memory(commands.size()),
      proportional(commands.size()), anonymous(commands.size());
  for (int run = 0; run <= runs; ++run) {
    for (size_t i = 0; i < commands.size(); ++i) {
      const std::optional<Sample> sample = runOnce(commands[i], options.until);
      if (!sample) {
        std::fprintf(stderr, "%s did not report within 30 s\n", qPrintable(commands[i].label));
        return 1;
      }
      if (run == 0) continue;  // warm-up
      times[i].push_back(sample->milliseconds);
      memory[i].push_back(sample->residentMiB);
      proportional[i].push_back(sample->proportionalMiB);
      anonymous[i].push_back(sample->anonymousMiB);
    }
  }

  const double floorTime = median(times[0]);
  const double floorMemory = median(memory[0]);
  const double floorProportional = median(proportional[0]);
  const double floorAnonymous = median(anonymous[0]);
  if (!options.tsv)
    std::printf("%-28s %12s %8s %14s %8s %14s %8s %15s %8s\n", "command", "start (ms)", "ratio", "resident (MiB)",
                "ratio", "PSS (MiB)", "ratio", "anon PSS (MiB)", "ratio");
  for (size_t i = 0; i < commands.size(); ++i) {
    const double time = median(times[i]);
    const double resident = median(memory[i]);
    const double shares = median(proportional[i]);
    const double anonymousShares = median(anonymous[i]);
    std::printf(options.tsv ? "%s\t%.1f\t%.2f\t%.1f\t%.2f\t%.1f\t%.2f\t%.1f\t%.2f\n"
                            : "%-28s %12.1f %8.2f %14.1f %8.2f %14.1f %8.2f %15.1f %8.2f\n",
                qPrintable(commands[i].label), time, time / floorTime, resident, resident / floorMemory,
                shares, shares / floorProportional, anonymousShares, anonymousShares / floorAnonymous);
  }
  if (!options.tsv)
    std::printf("(median of %d runs each after one warm-up; resident memory summed over the process tree)\n",
                runs);
  return 0;
}
