// Measures the web build in headless Chromium (not a test: numbers for people):
// the download, the time from opening the page to the first frame of the main scene,
// and the frame times of the main scene at 540 x 960 from the page's animation frames,
// beside the time the game's own frame takes inside them (headless Chromium draws
// WebGL in software, which is most of the rest).
//   ./web --measure
import { launchBrowser, url, centreOf } from "./browser.mjs";

const buyButton = "Canvas/MainPanel/BtnCreate";
const { browser, close } = await launchBrowser();
try {
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
    await page.evaluateOnNewDocument(() => {
        const request = window.requestAnimationFrame.bind(window);
        window.measuringFrame = request;  // the measurement's own frames stay out of the game's
        window.gameFrameMs = [];
        window.requestAnimationFrame = (callback) => request((time) => {
            const started = performance.now();
            callback(time);
            window.gameFrameMs.push(performance.now() - started);
        });
    });
    let bytes = 0;
    page.on("response", async (response) => {
        const length = Number(response.headers()["content-length"]);
        if (length) bytes += length;
    });
    await page.goto(url, { waitUntil: "load" });
    let firstFrameMs = null;
    for (let tries = 0; tries < 3000 && firstFrameMs === null; ++tries) {
        const ready = await page.evaluate(() => typeof Module !== "undefined" && Module.calledRun === true);
        if (ready && (await centreOf(page, buyButton))) {
            // The scene is built in this frame and drawn at its end: wait for that frame.
            firstFrameMs = await page.evaluate(() => new Promise((done) => window.measuringFrame(() => done(performance.now()))));
        } else {
            await new Promise((resolve) => setTimeout(resolve, 10));
        }
    }
    await new Promise((resolve) => setTimeout(resolve, 2000));  // past the first animations
    await page.evaluate(() => { window.gameFrameMs.length = 0; });
    const intervals = await page.evaluate(() => new Promise((done) => {
        const times = [];
        const step = (now) => {
            times.push(now);
            if (times.length < 601) window.measuringFrame(step);
            else done(times.slice(1).map((t, i) => t - times[i]));
        };
        window.measuringFrame(step);
    }));
    const game = await page.evaluate(() => window.gameFrameMs.slice());
    const percentile = (values, share) => {
        const sorted = [...values].sort((a, b) => a - b);
        return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
    };
    const at = (share) => percentile(intervals, share);
    console.log(`download: ${(bytes / 1048576).toFixed(2)} MiB (uncompressed)`);
    console.log(`page opened to the first frame of Main: ${firstFrameMs === null ? "never" : (firstFrameMs / 1000).toFixed(2) + " s"}`);
    console.log(`frame interval over ${intervals.length} frames: median ${at(0.5).toFixed(2)} ms, ` +
                `99th percentile ${at(0.99).toFixed(2)} ms (${(1000 / at(0.5)).toFixed(1)} fps)`);
    console.log(`the game's frame inside them (the page's callbacks): median ${percentile(game, 0.5).toFixed(2)} ms, ` +
                `99th percentile ${percentile(game, 0.99).toFixed(2)} ms`);
} finally {
    await close();
}
