// Measures the web build in headless Chromium (not a test: numbers for people):
// the download, the time from opening the page to the first frame of the main scene,
// and the frame times of the main scene at 540 x 960 from the page's animation frames.
//   ./web --measure
import { launchBrowser, url, centreOf } from "./browser.mjs";

const buyButton = "Canvas/MainPanel/BtnCreate";
const { browser, close } = await launchBrowser();
try {
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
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
            firstFrameMs = await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done(performance.now()))));
        } else {
            await new Promise((resolve) => setTimeout(resolve, 10));
        }
    }
    await new Promise((resolve) => setTimeout(resolve, 2000));  // past the first animations
    const intervals = await page.evaluate(() => new Promise((done) => {
        const times = [];
        const step = (now) => {
            times.push(now);
            if (times.length < 601) requestAnimationFrame(step);
            else done(times.slice(1).map((t, i) => t - times[i]));
        };
        requestAnimationFrame(step);
    }));
    intervals.sort((a, b) => a - b);
    const at = (share) => intervals[Math.min(intervals.length - 1, Math.floor(share * intervals.length))];
    console.log(`download: ${(bytes / 1048576).toFixed(2)} MiB (uncompressed)`);
    console.log(`page opened to the first frame of Main: ${firstFrameMs === null ? "never" : (firstFrameMs / 1000).toFixed(2) + " s"}`);
    console.log(`frame interval over ${intervals.length} frames: median ${at(0.5).toFixed(2)} ms, ` +
                `99th percentile ${at(0.99).toFixed(2)} ms (${(1000 / at(0.5)).toFixed(1)} fps)`);
} finally {
    await close();
}
