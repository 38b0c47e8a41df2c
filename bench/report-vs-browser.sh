#!/usr/bin/env bash
# Times the report engine's PDF of 10,000 detail lines against a headless browser printing the
# same lines as an HTML table to PDF, and prints both times and their ratio.
# Usage: bench/report-vs-browser.sh   (BUILD_DIR=<build folder>, default build; RUNS=5)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${RUNS:-5}
python=/usr/bin/python3

bash "$root/scripts/deps" --with-bench
cmake --build "$build" --target erp_bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same columns as the benchmark's report: number, description, date, amount as "##,#0.00".
"$python" - "$work/ledger.html" <<'PY'
import datetime, sys
start = datetime.date(2024, 1, 1)
def amount(value):
    return f"{value:,.2f}".replace(",", "_").replace(".", ",").replace("_", ".")
with open(sys.argv[1], "w", encoding="utf-8") as out:
    out.write('<!doctype html><html><head><meta charset="utf-8"><style>'
              'body{font:8pt Arial} td{padding:0 4px} td.v{text-align:right}'
              '</style></head><body><h3>Movimento financeiro</h3><table>\n')
    for i in range(1, 10001):
        day = (start + datetime.timedelta(days=i % 365)).strftime("%d/%m/%Y")
        out.write(f"<tr><td>{i}</td><td>Título a receber {i}</td><td>{day}</td>"
                  f"<td class=v>{amount(i * 137.45)}</td></tr>\n")
    out.write("</table></body></html>\n")
PY

browser_cmd="chromium --headless --no-sandbox --disable-gpu --disable-background-networking \
--disable-component-update --disable-sync --no-first-run --user-data-dir=\$(mktemp -d -p $work) \
--print-to-pdf=$work/browser.pdf $work/ledger.html"

hyperfine --warmup 1 --runs "$runs" --export-json "$work/browser.json" "$browser_cmd" >&2
browser_ms=$("$python" -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][0]["mean"] * 1000)' \
    "$work/browser.json")

QT_QPA_PLATFORM=offscreen "$build/bin/erp_bench" --benchmark_filter='BM_WholePdf|BM_FirstPageOnScreen' \
    --benchmark_format=json --benchmark_out="$work/ours.json" --benchmark_out_format=json >/dev/null
read -r ours_ms first_ms peak_mb < <("$python" - "$work/ours.json" <<'PY'
import json, sys
runs = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
pdf, first = runs["BM_WholePdf"], runs["BM_FirstPageOnScreen"]
print(pdf["real_time"], first["real_time"], max(pdf["peak_MB"], first["peak_MB"]))
PY
)

printf 'first page on screen:   %8.2f ms   (target < 150 ms)\n' "$first_ms"
printf 'our PDF, 10,000 lines:  %8.1f ms\n' "$ours_ms"
printf 'browser PDF, same rows: %8.1f ms\n' "$browser_ms"
printf 'browser / ours:         %8.1f x    (target >= 10 x)\n' "$("$python" -c "print($browser_ms / $ours_ms)")"
printf 'peak memory:            %8.1f MB   (target < 300 MB)\n' "$peak_mb"
