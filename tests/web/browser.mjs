// Debian's Chromium, headless, driven through the DevTools protocol, and the page's
// questions to the running game (the module's test exports).
import puppeteer from "puppeteer-core";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const url = process.env.TIDEWELL_WEB_URL ?? "http://127.0.0.1:8080/";

// A browser with a profile of its own (so its IndexedDB starts empty), drawing WebGL
// in software.
export async function launchBrowser() {
    const profile = mkdtempSync(join(tmpdir(), "tidewell-chromium-"));
    const browser = await puppeteer.launch({
        executablePath: "/usr/bin/chromium",
        headless: true,
        userDataDir: profile,
        args: ["--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
    });
    const close = async () => {
        await browser.close();
        rmSync(profile, { recursive: true, force: true });
    };
    return { browser, close };
}

// A phone-sized page (540 x 960 CSS pixels at twice the density: 1080 x 1920 pixels)
// whose console errors are kept for the failure message.
export async function openPhonePage(browser) {
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const log = [];
    page.on("console", (message) => log.push(message.text()));
    page.on("pageerror", (error) => log.push(`page error: ${error.message}`));
    return { page, log };
}

export function ask(page, exportName, argument) {
    return page.evaluate((name, value) => Module.ccall(name, "string", ["string"], [value]), exportName, argument);
}

// The centre of a game object in the page's CSS pixels, or null while it is not shown.
export async function centreOf(page, path) {
    const answer = await ask(page, "tw_web_test_screen_center", path);
    if (!answer) return null;
    const [x, y] = answer.split(" ").map(Number);
    return page.evaluate((sx, sy) => {
        const canvas = document.getElementById("canvas");
        const box = canvas.getBoundingClientRect();
        return { x: box.left + sx * box.width / canvas.width, y: box.top + (canvas.height - sy) * box.height / canvas.height };
    }, x, y);
}

export function setting(page, key) {
    return ask(page, "tw_web_test_setting", key);
}

// Waits until the game shows the object at `path` (the main scene is up).
export async function waitForObject(page, path, log, timeoutMs = 30000) {
    const started = Date.now();
    for (;;) {
        const ready = await page.evaluate(() => typeof Module !== "undefined" && Module.calledRun === true);
        if (ready && (await centreOf(page, path))) return;
        if (Date.now() - started > timeoutMs) {
            throw new Error(`the game never showed ${path}; the page said:\n${log.slice(-20).join("\n")}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
}

// Until every write of the game has reached IndexedDB.
export async function waitForSaveStored(page) {
    await page.waitForFunction(() => !Module.twPersistPending());
}
