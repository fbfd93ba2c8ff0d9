// The demo calendar made and generated with quillion-cli in a fresh QUILLION_HOME of its
// own, and the headless Chromium that opens its pages; shared by the browser tests.
//
// Needs QC_CLI (quillion-cli) and QC_APP_DIR (the built program folder); CTest sets them.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');

let chromium;
try {
  ({ chromium } = require('playwright-core'));
} catch {
  throw new Error('playwright-core is not installed in tests/browser: run scripts/setup');
}

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run this test through CTest`);
  return value;
}

const cliPath = required('QC_CLI');
const appDir = required('QC_APP_DIR');
const chromiumPath = process.env.QC_CHROMIUM || '/usr/bin/chromium';

// Makes the demo project and generates its pages. With a template other than "default",
// that template takes the default's place in the program folder, so the demo takes its
// colours and graphics exactly as a new project takes the default template's.
function makeDemo({ template = 'default' } = {}) {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'qc-browser-'));
  const env = { ...process.env, QUILLION_HOME: home };
  for (const item of ['template', 'clear.gif', 'gray.gif', 'se.dat', 'default.dat']) {
    fs.cpSync(path.join(appDir, item), path.join(home, item), { recursive: true });
  }
  if (template !== 'default') {
    const templates = path.join(home, 'template');
    fs.rmSync(path.join(templates, 'default'), { recursive: true });
    fs.cpSync(path.join(templates, template), path.join(templates, 'default'), { recursive: true });
  }

  const run = (program, ...args) => {
    try {
      return execFileSync(program, args, { env, encoding: 'utf8', stdio: 'pipe' });
    } catch (e) {
      throw new Error(`${path.basename(program)} ${args.join(' ')} failed (${e.status}):\n${e.stdout}${e.stderr}`);
    }
  };
  // Generates the pages and answers how many were written.
  const generate = () => {
    const out = run(cliPath, 'generate', project);
    const done = /HTML generation complete, (\d+) pages were updated\./.exec(out);
    assert.ok(done, `unexpected generation output:\n${out}`);
    return Number(done[1]);
  };

  const remove = () => {
    if (!process.env.QC_KEEP_BROWSER_HOME) fs.rmSync(home, { recursive: true, force: true });
  };
  const project = path.join(home, 'club.qlf');
  try {
    run(cliPath, 'demo', project);
    const info = run(cliPath, 'info', project);
    const initialPage = /^Initial page:\s*(.+)$/m.exec(info)[1].trim();
    assert.ok(generate() > 0, 'the first generation wrote no page');
    return { home, project, initialPage, outputFolder: path.dirname(initialPage), run, generate, remove };
  } catch (e) {
    remove();
    throw e;
  }
}

function launchChromium() {
  return chromium.launch({
    executablePath: chromiumPath,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

module.exports = { required, makeDemo, launchChromium };
