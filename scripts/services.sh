# Services the tests print and mail through; sourced by test.sh.
# CUPS runs in the foreground of a background job with a PDF queue named "PDF" (cups-pdf).
start_services() {
  if command -v cupsd >/dev/null; then
    if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
      /usr/sbin/cupsd -f >/tmp/avola-cupsd.log 2>&1 &
      echo $! >/tmp/avola-cupsd.pid
      for _ in $(seq 100); do lpstat -r 2>/dev/null | grep -q 'is running' && break; sleep 0.1; done
    fi
    lpstat -p PDF >/dev/null 2>&1 || lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
      -o printer-is-shared=no -o PageSize=A4 -o pdftops-renderer-default=pdftocairo || true
    export AVOLA_TEST_CUPS=1
  fi
}
stop_services() {
  if [ -f /tmp/avola-cupsd.pid ]; then kill "$(cat /tmp/avola-cupsd.pid)" 2>/dev/null || true; rm -f /tmp/avola-cupsd.pid; fi
}
